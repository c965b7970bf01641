// Maps core element names back to the fields of a core group.
#pragma once

#include <string>
#include <string_view>

#include "core/document.hpp"

namespace dovrelle {

// The text form of the group's field for a core element's local name when that field is present;
// otherwise `text` unchanged.
[[nodiscard]] std::string core_field_text(const CoreProperties& group, std::string_view local_name,
                                          std::string_view text);

}  // namespace dovrelle

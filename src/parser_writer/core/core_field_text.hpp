// Maps core element names back to the fields of a core group.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/document.hpp"

namespace dovrelle {

// The text form of the group's field for a core element's local name when that field is present;
// nothing for an absent field or a name no field maps to.
[[nodiscard]] std::optional<std::string> core_field_text(const CoreProperties& group,
                                                         std::string_view local_name);

}  // namespace dovrelle

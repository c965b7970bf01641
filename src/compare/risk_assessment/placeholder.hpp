// Values that identify nobody: empty texts and the stock words of authoring tools.
#pragma once

#include <string_view>

namespace dovrelle {

// The value, fully lower-cased and trimmed, is empty or a stock word of the field
// ("author", "creator", "last_modified_by", "company" or "template"); other fields have none.
[[nodiscard]] bool is_placeholder_value(std::string_view field, std::string_view value);

}  // namespace dovrelle

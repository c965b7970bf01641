// The grammar of integer and boolean texts, shared by the part parsers, the save and the editor.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace dovrelle {

// An optional single "+" or "-" and one or more ASCII digits, nothing else, within 32 bits.
[[nodiscard]] std::optional<std::int32_t> parse_int32_text(std::string_view text);

// The same grammar within the 64-bit signed range.
[[nodiscard]] std::optional<std::int64_t> parse_int64_text(std::string_view text);

// Exactly "true" or "false".
[[nodiscard]] std::optional<bool> parse_bool_text(std::string_view text);

}  // namespace dovrelle

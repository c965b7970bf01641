// Value normalisation applied to a record after its parts are parsed.
#pragma once

#include <expected>
#include <string>
#include <string_view>

namespace dovrelle {

// Trims Unicode whitespace at both ends and joins inner runs with one U+0020.
[[nodiscard]] std::string collapse_whitespace(std::string_view text);

// The RFC 3339 form of a date-time with an offset, or "Unable to parse datetime: " + text.
[[nodiscard]] std::expected<std::string, std::string> normalize_datetime(std::string_view text);

}  // namespace dovrelle

// Text helpers shared by every subsystem: Unicode white space, lower-casing, UTF-8, path display.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace dovrelle {

// True for the Unicode White_Space characters (space, tab, NEL, NBSP, U+2000..U+200A, U+3000, ...).
[[nodiscard]] bool is_unicode_whitespace(char32_t c);

// True when the bytes are well-formed UTF-8.
[[nodiscard]] bool is_valid_utf8(std::string_view bytes);

// The Unicode scalar values of a UTF-8 text; ill-formed sequences become U+FFFD.
[[nodiscard]] std::vector<char32_t> utf8_to_scalars(std::string_view text);

// Appends the UTF-8 encoding of one scalar value.
void append_utf8(std::string& out, char32_t c);

// The bytes as UTF-8 text with every ill-formed sequence replaced by U+FFFD.
[[nodiscard]] std::string utf8_lossy(std::string_view bytes);

// Full Unicode lower-casing (root locale), for example "İ" -> "i̇".
[[nodiscard]] std::string to_lower_unicode(std::string_view text);

// Splits at runs of Unicode white space, dropping empty pieces.
[[nodiscard]] std::vector<std::string_view> split_unicode_whitespace(std::string_view text);

// Trims Unicode white space at both ends.
[[nodiscard]] std::string_view trim_unicode_whitespace(std::string_view text);

// A path as UTF-8 text; bytes that are not valid UTF-8 become U+FFFD.
[[nodiscard]] std::string path_display_text(const std::filesystem::path& path);

}  // namespace dovrelle

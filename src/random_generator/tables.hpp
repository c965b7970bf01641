// The six constant word and name tables every random value is drawn from (UTF-8, in fixed order).
#pragma once

#include <span>
#include <string_view>

namespace dovrelle {

// 75 English words for document titles.
[[nodiscard]] std::span<const std::string_view> title_words_table();

// 630 Chinese surnames, one or two characters each.
[[nodiscard]] std::span<const std::string_view> chinese_surnames_table();

// 250 characters: a one-character given name, or the first of a two-character one.
[[nodiscard]] std::span<const std::string_view> given_name_chars_a_table();

// 270 characters: the second character of a two-character given name.
[[nodiscard]] std::span<const std::string_view> given_name_chars_b_table();

// 127 English given names.
[[nodiscard]] std::span<const std::string_view> english_given_names_table();

// 190 English surnames.
[[nodiscard]] std::span<const std::string_view> english_surnames_table();

}  // namespace dovrelle

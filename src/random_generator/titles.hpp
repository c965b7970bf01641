// Document titles made of title words.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "random_generator/random_generator.hpp"

namespace dovrelle {

// The longest title, in bytes.
inline constexpr std::size_t k_max_title_bytes = 25;

// Two to four title words joined by single blanks, cut to at most 25 bytes.
[[nodiscard]] std::string random_title(RandomGenerator& generator);

// A joined title cut to its first 25 bytes and trimmed at both ends; a shorter text stays as it is.
[[nodiscard]] std::string shorten_title(std::string_view text);

}  // namespace dovrelle

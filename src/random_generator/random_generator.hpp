// The generator record every draw of the random metadata generator works on.
#pragma once

#include <span>
#include <string_view>

#include "random_generator/name_config.hpp"
#include "random_generator/thread_rng.hpp"

namespace dovrelle {

// Tables, name settings and random handle for one generation or smart fill; released at its end.
struct RandomGenerator {
    // 75 title words.
    std::span<const std::string_view> title_words;
    // 630 Chinese surnames (570 of one character, 60 of two).
    std::span<const std::string_view> chinese_surnames;
    // 250 characters for a one-character given name or the first of two.
    std::span<const std::string_view> given_name_chars_a;
    // 270 characters for the second character of a two-character given name.
    std::span<const std::string_view> given_name_chars_b;
    // 127 English given names.
    std::span<const std::string_view> english_given_names;
    // 190 English surnames.
    std::span<const std::string_view> english_surnames;
    // This generator's own copy of the name settings.
    NameConfig name_config;
    // Draws from the calling thread's engine; every draw of the generator goes through it.
    ThreadRng rng;
    // A person name is Chinese when a uniform draw in [0, 1) is below this value, else English.
    double chinese_name_probability = 0.0;
};

// A generator over the six fixed tables, taking over the given name settings; cannot fail.
[[nodiscard]] RandomGenerator new_generator(double chinese_name_probability, NameConfig name_config);

}  // namespace dovrelle

#include "random_generator/random_generator.hpp"

#include <utility>

#include "random_generator/tables.hpp"

namespace dovrelle {

RandomGenerator new_generator(double chinese_name_probability, NameConfig name_config) {
    return RandomGenerator{
        .title_words = title_words_table(),
        .chinese_surnames = chinese_surnames_table(),
        .given_name_chars_a = given_name_chars_a_table(),
        .given_name_chars_b = given_name_chars_b_table(),
        .english_given_names = english_given_names_table(),
        .english_surnames = english_surnames_table(),
        .name_config = std::move(name_config),
        .rng = ThreadRng{},
        .chinese_name_probability = chinese_name_probability,
    };
}

}  // namespace dovrelle

#include "random_generator/person_names.hpp"

#include <algorithm>

#include "random_generator/primitives.hpp"

namespace dovrelle {

std::string random_chinese_name(RandomGenerator& generator) {
    const auto& config = generator.name_config;
    for (;;) {
        std::string name(random_entry(generator, generator.chinese_surnames));
        const bool single_char = random_chance(generator, config.single_char_given_name_probability);
        name += random_entry(generator, generator.given_name_chars_a);
        if (!single_char) {
            name += random_entry(generator, generator.given_name_chars_b);
        }
        // An excluded name is drawn again from scratch, surname and length included, so the
        // exclusion does not shift the odds of the names that remain.
        if (std::find(config.excluded_names.begin(), config.excluded_names.end(), name) ==
            config.excluded_names.end()) {
            return name;
        }
    }
}

std::string random_english_name(RandomGenerator& generator) {
    std::string name(random_entry(generator, generator.english_given_names));
    name += ' ';
    name += random_entry(generator, generator.english_surnames);
    return name;
}

std::string random_person_name(RandomGenerator& generator) {
    return random_chance(generator, generator.chinese_name_probability) ? random_chinese_name(generator)
                                                                        : random_english_name(generator);
}

}  // namespace dovrelle

// Chinese and English person names for the creator, last-modified-by and author-like fields.
#pragma once

#include <string>

#include "random_generator/random_generator.hpp"

namespace dovrelle {

// Surname then a one- or two-character given name (2 to 4 characters); never an excluded name.
[[nodiscard]] std::string random_chinese_name(RandomGenerator& generator);

// Given name, one blank, surname.
[[nodiscard]] std::string random_english_name(RandomGenerator& generator);

// A Chinese name with the generator's Chinese-name probability, otherwise an English one.
[[nodiscard]] std::string random_person_name(RandomGenerator& generator);

}  // namespace dovrelle

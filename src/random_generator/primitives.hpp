// The primitive draws every random value is built from: integers, probability tests, character runs
// and pseudo-words. All draw through the generator's thread-local random handle, without bias.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "random_generator/random_generator.hpp"

namespace dovrelle {

// A uniform position in [0, size); size must be at least 1.
[[nodiscard]] std::size_t random_index(RandomGenerator& generator, std::size_t size);

// A uniform entry of a non-empty table; an entry listed twice comes up twice as often.
[[nodiscard]] std::string_view random_entry(RandomGenerator& generator,
                                            std::span<const std::string_view> table);

// A uniform integer in [low, high], both ends included; low must not exceed high.
[[nodiscard]] std::int64_t random_int(RandomGenerator& generator, std::int64_t low, std::int64_t high);

// A uniform 64-bit float in [0, 1); never 1.
[[nodiscard]] double random_unit(RandomGenerator& generator);

// A probability test: true when a uniform draw in [0, 1) is below p (so 0 never, 1 always).
[[nodiscard]] bool random_chance(RandomGenerator& generator, double p);

// Appends n characters of "0-9a-zA-Z".
void push_random_alphanumerics(RandomGenerator& generator, std::string& out, std::size_t n);

// Appends n characters of "0123456789abcdef".
void push_random_hex(RandomGenerator& generator, std::string& out, std::size_t n);

// Appends n characters of "0123456789ABCDEF".
void push_random_upper_hex(RandomGenerator& generator, std::string& out, std::size_t n);

// Appends n characters of the standard base64 alphabet ("+" and "/" included, never "=").
void push_random_base64_chars(RandomGenerator& generator, std::string& out, std::size_t n);

// Appends n decimal digits, each uniform in [0, 9] (0 included, also first).
void push_random_digits(RandomGenerator& generator, std::string& out, std::size_t n);

// A pronounceable word of n letters: consonant, vowel, consonant, ..., the first letter upper case.
[[nodiscard]] std::string random_pseudo_word(RandomGenerator& generator, std::size_t n);

}  // namespace dovrelle

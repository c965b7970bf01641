#include "random_generator/primitives.hpp"

#include <random>

namespace dovrelle {

namespace {

constexpr std::string_view k_alphanumerics = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr std::string_view k_lower_hex = "0123456789abcdef";
constexpr std::string_view k_upper_hex = "0123456789ABCDEF";
constexpr std::string_view k_base64_alphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr std::string_view k_consonants = "bcdfghjklmnpqrstvwxyz";
constexpr std::string_view k_vowels = "aeiou";

void push_from(RandomGenerator& generator, std::string& out, std::size_t n, std::string_view alphabet) {
    out.reserve(out.size() + n);
    for (std::size_t i = 0; i < n; ++i) {
        out.push_back(alphabet[random_index(generator, alphabet.size())]);
    }
}

}  // namespace

std::size_t random_index(RandomGenerator& generator, std::size_t size) {
    // uniform_int_distribution rejects the engine's surplus values, so no position is favoured the
    // way a plain modulo would favour the low ones.
    std::uniform_int_distribution<std::size_t> distribution(0, size == 0 ? 0 : size - 1);
    return distribution(generator.rng);
}

std::string_view random_entry(RandomGenerator& generator, std::span<const std::string_view> table) {
    return table[random_index(generator, table.size())];
}

std::int64_t random_int(RandomGenerator& generator, std::int64_t low, std::int64_t high) {
    std::uniform_int_distribution<std::int64_t> distribution(low, high);
    return distribution(generator.rng);
}

double random_unit(RandomGenerator& generator) {
    // The top 53 bits scaled by 2^-53 are exact in a double and stay below 1, so a test with p = 1
    // always succeeds; uniform_real_distribution may round up to 1 on some library versions.
    std::uniform_int_distribution<std::uint64_t> distribution(0, (std::uint64_t{1} << 53) - 1);
    return static_cast<double>(distribution(generator.rng)) * 0x1.0p-53;
}

bool random_chance(RandomGenerator& generator, double p) { return random_unit(generator) < p; }

void push_random_alphanumerics(RandomGenerator& generator, std::string& out, std::size_t n) {
    push_from(generator, out, n, k_alphanumerics);
}

void push_random_hex(RandomGenerator& generator, std::string& out, std::size_t n) {
    push_from(generator, out, n, k_lower_hex);
}

void push_random_upper_hex(RandomGenerator& generator, std::string& out, std::size_t n) {
    push_from(generator, out, n, k_upper_hex);
}

void push_random_base64_chars(RandomGenerator& generator, std::string& out, std::size_t n) {
    push_from(generator, out, n, k_base64_alphabet);
}

void push_random_digits(RandomGenerator& generator, std::string& out, std::size_t n) {
    out.reserve(out.size() + n);
    for (std::size_t i = 0; i < n; ++i) {
        out.push_back(static_cast<char>('0' + random_int(generator, 0, 9)));
    }
}

std::string random_pseudo_word(RandomGenerator& generator, std::size_t n) {
    std::string word;
    word.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        const std::string_view letters = i % 2 == 0 ? k_consonants : k_vowels;
        word.push_back(letters[random_index(generator, letters.size())]);
    }
    if (!word.empty()) {
        word[0] = static_cast<char>(word[0] - 'a' + 'A');
    }
    return word;
}

}  // namespace dovrelle

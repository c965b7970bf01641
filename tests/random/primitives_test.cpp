#include "random_generator/primitives.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <map>
#include <set>
#include <string>

#include "random_generator/thread_rng.hpp"
#include "shape_checks.hpp"

namespace dovrelle {
namespace {

using testing::only_from;

constexpr std::string_view k_consonants = "bcdfghjklmnpqrstvwxyz";
constexpr std::string_view k_vowels = "aeiou";

// Fixed seeds make the counting tests deterministic; their bounds are wide enough to hold for any seed.
class Primitives : public ::testing::Test {
protected:
    void SetUp() override { reseed_thread_rng_for_testing(20260315); }
    RandomGenerator generator = new_generator(0.5, default_name_config());
};

TEST_F(Primitives, CharacterRunsAppendFromTheirAlphabetOnly) {
    using Push = void (*)(RandomGenerator&, std::string&, std::size_t);
    struct Case {
        const char* name;
        Push push;
        std::string_view alphabet;
    };
    for (const auto& c : {Case{"alphanumerics", push_random_alphanumerics, testing::k_alphanumeric_chars},
                          Case{"hex", push_random_hex, testing::k_lower_hex_chars},
                          Case{"upper_hex", push_random_upper_hex, testing::k_upper_hex_chars},
                          Case{"base64", push_random_base64_chars, testing::k_base64_chars},
                          Case{"digits", push_random_digits, testing::k_digit_chars}}) {
        std::string text = "=kept=";
        c.push(generator, text, 0);
        EXPECT_EQ(text, "=kept=") << c.name;
        c.push(generator, text, 20000);
        ASSERT_EQ(text.size(), 20006u) << c.name;
        EXPECT_EQ(text.substr(0, 6), "=kept=") << c.name;
        const auto run = std::string_view(text).substr(6);
        EXPECT_TRUE(only_from(run, c.alphabet)) << c.name;
        // Every character of the alphabet turns up: a run drawn from a shorter alphabet would not.
        EXPECT_EQ(std::set<char>(run.begin(), run.end()).size(), c.alphabet.size()) << c.name;
    }
}

TEST_F(Primitives, TablePositionsAreUniform) {
    // 2000 expected per position; a position drawn 25% more or less often means a biased draw, while
    // chance alone stays within about 5%.
    constexpr std::size_t k_size = 75;
    constexpr int k_per_position = 2000;
    std::array<int, k_size> counts{};
    for (int i = 0; i < static_cast<int>(k_size) * k_per_position; ++i) {
        const auto at = random_index(generator, k_size);
        ASSERT_LT(at, k_size);
        ++counts[at];
    }
    for (std::size_t at = 0; at < k_size; ++at) {
        EXPECT_GT(counts[at], k_per_position * 3 / 4) << at;
        EXPECT_LT(counts[at], k_per_position * 5 / 4) << at;
    }
}

TEST_F(Primitives, ClosedRangesReachBothEnds) {
    struct Case {
        std::int64_t low;
        std::int64_t high;
    };
    for (const auto& c : {Case{1, 19}, Case{0, 9}, Case{6, 10}, Case{0, 72}, Case{5, 5}}) {
        std::int64_t lowest = c.high;
        std::int64_t highest = c.low;
        for (int i = 0; i < 20000; ++i) {
            const auto v = random_int(generator, c.low, c.high);
            lowest = std::min(lowest, v);
            highest = std::max(highest, v);
        }
        EXPECT_EQ(lowest, c.low) << c.low << ".." << c.high;
        EXPECT_EQ(highest, c.high) << c.low << ".." << c.high;
    }
}

TEST_F(Primitives, ProbabilityTestsAtTheEdgesAndBetween) {
    constexpr int k_draws = 100000;
    int never = 0;
    int always = 0;
    int quarter = 0;
    double sum = 0;
    for (int i = 0; i < k_draws; ++i) {
        never += random_chance(generator, 0.0);
        always += random_chance(generator, 1.0);
        quarter += random_chance(generator, 0.25);
        const double u = random_unit(generator);
        ASSERT_GE(u, 0.0);
        ASSERT_LT(u, 1.0);
        sum += u;
    }
    EXPECT_EQ(never, 0);
    EXPECT_EQ(always, k_draws);
    EXPECT_NEAR(quarter, k_draws / 4, k_draws / 50);
    EXPECT_NEAR(sum / k_draws, 0.5, 0.02);
}

TEST_F(Primitives, DigitRunsMayBeginWithZero) {
    int leading_zero = 0;
    for (int i = 0; i < 2000; ++i) {
        std::string digits;
        push_random_digits(generator, digits, 9);
        leading_zero += digits[0] == '0';
    }
    EXPECT_GT(leading_zero, 100);  // about 200 expected
}

TEST_F(Primitives, PseudoWordsOfFixedLength) {
    EXPECT_EQ(random_pseudo_word(generator, 0), "");
    for (int i = 0; i < 200; ++i) {
        const auto one = random_pseudo_word(generator, 1);
        ASSERT_EQ(one.size(), 1u);
        EXPECT_NE(k_consonants.find(static_cast<char>(std::tolower(one[0]))), std::string_view::npos) << one;
        EXPECT_TRUE(std::isupper(static_cast<unsigned char>(one[0]))) << one;

        const auto two = random_pseudo_word(generator, 2);
        ASSERT_EQ(two.size(), 2u);
        EXPECT_TRUE(std::isupper(static_cast<unsigned char>(two[0]))) << two;
        EXPECT_NE(k_vowels.find(two[1]), std::string_view::npos) << two;
    }
}

TEST_F(Primitives, PseudoWordsAlternateConsonantAndVowel) {
    std::map<char, int> seen;
    for (std::size_t n = 1; n <= 12; ++n) {
        for (int i = 0; i < 300; ++i) {
            const auto word = random_pseudo_word(generator, n);
            ASSERT_EQ(word.size(), n);
            EXPECT_TRUE(std::isupper(static_cast<unsigned char>(word[0]))) << word;
            for (std::size_t at = 0; at < n; ++at) {
                const char letter = at == 0 ? static_cast<char>(std::tolower(word[0])) : word[at];
                const auto& expected = at % 2 == 0 ? k_consonants : k_vowels;
                EXPECT_NE(expected.find(letter), std::string_view::npos) << word << " at " << at;
                if (letter == 'y') {
                    EXPECT_EQ(at % 2, 0u) << word;
                }
                ++seen[letter];
            }
        }
    }
    // All 26 letters come up, so neither alphabet is cut short.
    EXPECT_EQ(seen.size(), 26u);
}

}  // namespace
}  // namespace dovrelle

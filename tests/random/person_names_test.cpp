#include "random_generator/person_names.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>

#include "core/text.hpp"
#include "random_generator/thread_rng.hpp"

namespace dovrelle {
namespace {

bool contains(std::span<const std::string_view> table, std::string_view entry) {
    return std::find(table.begin(), table.end(), entry) != table.end();
}

// True when the name is a listed surname followed by `given` characters from the given-name tables.
bool splits_into(const RandomGenerator& g, const std::string& name, std::size_t given) {
    const auto scalars = utf8_to_scalars(name);
    for (std::size_t surname_length : {1u, 2u}) {
        if (scalars.size() != surname_length + given) {
            continue;
        }
        std::string surname;
        for (std::size_t i = 0; i < surname_length; ++i) {
            append_utf8(surname, scalars[i]);
        }
        if (!contains(g.chinese_surnames, surname)) {
            continue;
        }
        std::string first;
        append_utf8(first, scalars[surname_length]);
        if (!contains(g.given_name_chars_a, first)) {
            continue;
        }
        if (given == 1) {
            return true;
        }
        std::string second;
        append_utf8(second, scalars[surname_length + 1]);
        if (contains(g.given_name_chars_b, second)) {
            return true;
        }
    }
    return false;
}

class PersonNames : public ::testing::Test {
protected:
    void SetUp() override { reseed_thread_rng_for_testing(4115); }
};

TEST_F(PersonNames, ChineseNameHasTwoToFourCharacters) {
    auto g = new_generator(1.0, default_name_config());
    std::set<std::size_t> lengths;
    for (int i = 0; i < 5000; ++i) {
        const auto name = random_chinese_name(g);
        lengths.insert(utf8_to_scalars(name).size());
        EXPECT_TRUE(splits_into(g, name, 1) || splits_into(g, name, 2)) << name;
        EXPECT_EQ(name.find(' '), std::string::npos) << name;
    }
    EXPECT_EQ(lengths, (std::set<std::size_t>{2, 3, 4}));
}

TEST_F(PersonNames, GivenNameLengthFollowsItsProbability) {
    // 60 of the 630 surnames have two characters, so about 9.5% of the names are one character
    // longer; a table split into single characters would give none.
    struct Case {
        double single_char_probability;
        std::size_t given;
    };
    for (const auto& c : {Case{0.0, 2}, Case{1.0, 1}}) {
        auto g =
            new_generator(1.0, NameConfig{.excluded_names = {},
                                          .single_char_given_name_probability = c.single_char_probability});
        constexpr int k_draws = 20000;
        int long_surname = 0;
        for (int i = 0; i < k_draws; ++i) {
            const auto name = random_chinese_name(g);
            const auto length = utf8_to_scalars(name).size();
            ASSERT_TRUE(length == c.given + 1 || length == c.given + 2) << name;
            EXPECT_TRUE(splits_into(g, name, c.given)) << name;
            long_surname += length == c.given + 2;
        }
        EXPECT_GT(long_surname, k_draws * 7 / 100) << c.single_char_probability;
        EXPECT_LT(long_surname, k_draws * 12 / 100) << c.single_char_probability;
    }
}

TEST_F(PersonNames, SurnamesAreDrawnByTheirEntries) {
    // 张 is listed four times, 仉 once: over 126000 names about 800 and 200 of them.
    auto g = new_generator(1.0, NameConfig{.excluded_names = {}, .single_char_given_name_probability = 1.0});
    constexpr int k_draws = 126000;
    std::map<std::string, int> counts;
    for (int i = 0; i < k_draws; ++i) {
        const auto scalars = utf8_to_scalars(random_chinese_name(g));
        std::string first;
        append_utf8(first, scalars[0]);
        ++counts[first];
    }
    EXPECT_GT(counts["张"], 600);
    EXPECT_LT(counts["张"], 1000);
    EXPECT_GT(counts["仉"], 130);
    EXPECT_LT(counts["仉"], 270);
}

TEST_F(PersonNames, ExcludedNamesAreDrawnAgain) {
    // Exclude every one-character given name after 王 except 王佳: 王 then only ever comes with 佳.
    NameConfig config{.excluded_names = {}, .single_char_given_name_probability = 1.0};
    auto probe = new_generator(1.0, config);
    for (auto c :
         std::set<std::string_view>(probe.given_name_chars_a.begin(), probe.given_name_chars_a.end())) {
        if (c != "佳") {
            config.excluded_names.push_back("王" + std::string(c));
        }
    }
    auto g = new_generator(1.0, config);
    int kept = 0;
    for (int i = 0; i < 60000; ++i) {
        const auto name = random_chinese_name(g);
        EXPECT_EQ(std::count(config.excluded_names.begin(), config.excluded_names.end(), name), 0) << name;
        kept += name == "王佳";
    }
    EXPECT_GT(kept, 0);  // about 15 expected: the one name left is still drawn
}

TEST_F(PersonNames, EnglishNameIsGivenNameBlankSurname) {
    auto g = new_generator(0.0, default_name_config());
    for (int i = 0; i < 2000; ++i) {
        const auto name = random_english_name(g);
        ASSERT_EQ(std::count(name.begin(), name.end(), ' '), 1) << name;
        const auto blank = name.find(' ');
        EXPECT_TRUE(contains(g.english_given_names, std::string_view(name).substr(0, blank))) << name;
        EXPECT_TRUE(contains(g.english_surnames, std::string_view(name).substr(blank + 1))) << name;
    }
}

TEST_F(PersonNames, PersonNameIsChineseWithItsProbability) {
    struct Case {
        double probability;
        int low;
        int high;
    };
    constexpr int k_draws = 10000;
    for (const auto& c : {Case{0.0, 0, 0}, Case{1.0, k_draws, k_draws}, Case{0.6, 5500, 6500}}) {
        auto g = new_generator(c.probability, default_name_config());
        int chinese = 0;
        for (int i = 0; i < k_draws; ++i) {
            // English names are ASCII with one blank; Chinese names have neither.
            const auto name = random_person_name(g);
            const bool is_chinese = name.find(' ') == std::string::npos;
            EXPECT_EQ(is_chinese, utf8_to_scalars(name).size() < name.size()) << name;
            chinese += is_chinese;
        }
        EXPECT_GE(chinese, c.low) << c.probability;
        EXPECT_LE(chinese, c.high) << c.probability;
    }
}

}  // namespace
}  // namespace dovrelle

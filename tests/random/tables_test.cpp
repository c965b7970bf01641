#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "core/text.hpp"
#include "random_generator/name_config.hpp"
#include "random_generator/random_generator.hpp"

namespace dovrelle {
namespace {

std::size_t distinct(std::span<const std::string_view> table) {
    return std::set<std::string_view>(table.begin(), table.end()).size();
}

std::vector<std::size_t> positions_of(std::span<const std::string_view> table, std::string_view entry) {
    std::vector<std::size_t> found;
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (table[i] == entry) {
            found.push_back(i + 1);
        }
    }
    return found;
}

TEST(WordTables, SizesAndDistinctCountsKeepRepeatedEntries) {
    const auto generator = new_generator(0.5, default_name_config());
    struct Case {
        const char* name;
        std::span<const std::string_view> table;
        std::size_t size;
        std::size_t distinct;
    };
    for (const auto& c : {Case{"title_words", generator.title_words, 75, 74},
                          Case{"chinese_surnames", generator.chinese_surnames, 630, 501},
                          Case{"given_name_chars_a", generator.given_name_chars_a, 250, 81},
                          Case{"given_name_chars_b", generator.given_name_chars_b, 270, 75},
                          Case{"english_given_names", generator.english_given_names, 127, 124},
                          Case{"english_surnames", generator.english_surnames, 190, 180}}) {
        EXPECT_EQ(c.table.size(), c.size) << c.name;
        EXPECT_EQ(distinct(c.table), c.distinct) << c.name;
        for (auto entry : c.table) {
            EXPECT_FALSE(entry.empty()) << c.name;
        }
    }
}

TEST(WordTables, EntriesStandWhereListed) {
    const auto generator = new_generator(0.5, default_name_config());
    EXPECT_EQ(positions_of(generator.title_words, "Specification"), (std::vector<std::size_t>{12, 47}));
    EXPECT_EQ(generator.title_words.front(), "Project");
    EXPECT_EQ(generator.title_words.back(), "Improvement");
    EXPECT_EQ(positions_of(generator.chinese_surnames, "张"), (std::vector<std::size_t>{3, 224, 241, 628}));
    EXPECT_EQ(positions_of(generator.chinese_surnames, "万俟"), (std::vector<std::size_t>{109, 221, 625}));
    EXPECT_EQ(generator.chinese_surnames[100], "欧阳");
    EXPECT_EQ(generator.chinese_surnames.back(), "李");
    EXPECT_EQ(positions_of(generator.english_surnames, "Mcdonald"), (std::vector<std::size_t>{115}));
    EXPECT_EQ(generator.english_surnames.back(), "Clark");
    EXPECT_EQ(generator.english_given_names.back(), "Amanda");
    EXPECT_EQ(generator.given_name_chars_a.front(), "伟");
    EXPECT_EQ(generator.given_name_chars_b.front(), "强");
    EXPECT_EQ(generator.given_name_chars_b.back(), "雨");
}

TEST(WordTables, ChineseEntriesHaveTheirCharacterCounts) {
    const auto generator = new_generator(0.5, default_name_config());
    std::size_t one = 0;
    std::size_t two = 0;
    for (auto surname : generator.chinese_surnames) {
        const auto length = utf8_to_scalars(surname).size();
        one += length == 1;
        two += length == 2;
    }
    EXPECT_EQ(one, 570u);
    EXPECT_EQ(two, 60u);
    for (auto table : {generator.given_name_chars_a, generator.given_name_chars_b}) {
        for (auto c : table) {
            EXPECT_EQ(utf8_to_scalars(c).size(), 1u) << c;
        }
    }
}

TEST(NameSettings, DefaultIsAFreshValueEachCall) {
    auto first = default_name_config();
    EXPECT_EQ(first.excluded_names,
              (std::vector<std::string>{"老李", "老王", "老张", "小李", "小王", "小张"}));
    EXPECT_DOUBLE_EQ(first.single_char_given_name_probability, 0.25);
    first.excluded_names.clear();
    first.single_char_given_name_probability = 1.0;
    const auto second = default_name_config();
    EXPECT_EQ(second.excluded_names.size(), 6u);
    EXPECT_DOUBLE_EQ(second.single_char_given_name_probability, 0.25);
}

TEST(NewGenerator, TakesOverSettingsAndProbability) {
    NameConfig config{.excluded_names = {"王伟"}, .single_char_given_name_probability = 0.75};
    const auto generator = new_generator(0.3, config);
    EXPECT_EQ(generator.name_config, config);
    EXPECT_DOUBLE_EQ(generator.chinese_name_probability, 0.3);
}

}  // namespace
}  // namespace dovrelle

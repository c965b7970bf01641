#include "random_generator/titles.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "random_generator/thread_rng.hpp"

namespace dovrelle {
namespace {

TEST(ShortenTitle, CutsAtTwentyFiveBytesAndTrims) {
    struct Case {
        const char* joined;
        const char* expected;
    };
    for (const auto& c : {
             Case{"Implementation Documentation",
                  "Implementation Documentat"},  // 28 bytes, cut inside a word
             Case{"Performance Architecture Risk", "Performance Architecture"},  // cut ends in the blank
             Case{"Documentation Development", "Documentation Development"},     // exactly 25 bytes
             Case{"Plan Review", "Plan Review"},
             Case{"Performance Architecture R", "Performance Architecture"},  // 26 bytes
         }) {
        EXPECT_EQ(shorten_title(c.joined), c.expected) << c.joined;
    }
}

TEST(RandomTitle, TwoToFourWordsWithinTheLimit) {
    reseed_thread_rng_for_testing(2103);
    auto g = new_generator(0.5, default_name_config());
    const auto is_word = [&](std::string_view w) {
        return std::find(g.title_words.begin(), g.title_words.end(), w) != g.title_words.end();
    };
    const auto is_word_prefix = [&](std::string_view w) {
        return std::any_of(g.title_words.begin(), g.title_words.end(),
                           [&](auto t) { return t.starts_with(w); });
    };
    std::set<std::size_t> word_counts;
    for (int i = 0; i < 5000; ++i) {
        const auto title = random_title(g);
        ASSERT_FALSE(title.empty());
        EXPECT_LE(title.size(), k_max_title_bytes) << title;
        EXPECT_NE(title.front(), ' ') << title;
        EXPECT_NE(title.back(), ' ') << title;
        EXPECT_EQ(title.find("  "), std::string::npos) << title;
        std::vector<std::string_view> words;
        for (std::size_t start = 0;;) {
            const auto blank = title.find(' ', start);
            words.push_back(std::string_view(title).substr(start, blank - start));
            if (blank == std::string::npos) {
                break;
            }
            start = blank + 1;
        }
        ASSERT_GE(words.size(), 2u) << title;
        ASSERT_LE(words.size(), 4u) << title;
        for (std::size_t w = 0; w + 1 < words.size(); ++w) {
            EXPECT_TRUE(is_word(words[w])) << title;
        }
        // Only the last word may have been cut.
        EXPECT_TRUE(is_word_prefix(words.back())) << title;
        word_counts.insert(words.size());
    }
    EXPECT_EQ(word_counts, (std::set<std::size_t>{2, 3, 4}));
}

}  // namespace
}  // namespace dovrelle

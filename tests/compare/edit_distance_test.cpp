#include "compare/similarity/edit_distance.hpp"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "compare/similarity/similarity_rules.hpp"
#include "core/text.hpp"

namespace dovrelle {
namespace {

std::u32string random_text(std::mt19937& rng, std::size_t length, char32_t alphabet) {
    std::uniform_int_distribution<std::uint32_t> pick(0, static_cast<std::uint32_t>(alphabet) - 1);
    std::u32string text;
    for (std::size_t i = 0; i < length; ++i) {
        text.push_back(U'a' + pick(rng));
    }
    return text;
}

// A copy of `text` with a few random insertions, deletions and substitutions.
std::u32string mutate(std::mt19937& rng, std::u32string text, int edits) {
    for (int e = 0; e < edits; ++e) {
        const auto kind = rng() % 3;
        const std::size_t at = text.empty() ? 0 : rng() % (text.size() + (kind == 0 ? 1 : 0));
        if (kind == 0) {
            text.insert(text.begin() + static_cast<std::ptrdiff_t>(at), U'a' + rng() % 4);
        } else if (!text.empty()) {
            if (kind == 1) {
                text.erase(at, 1);
            } else {
                text[at] = U'a' + rng() % 4;
            }
        }
    }
    return text;
}

TEST(EditDistance, KnownFigures) {
    EXPECT_EQ(edit_distance(std::u32string_view(U"kitten"), std::u32string_view(U"sitting")), 3u);
    EXPECT_EQ(edit_distance(std::u32string_view(U""), std::u32string_view(U"abc")), 3u);
    EXPECT_EQ(edit_distance(std::u32string_view(U"flaw"), std::u32string_view(U"lawn")), 2u);
    EXPECT_EQ(edit_distance(std::u32string_view(U"张三丰"), std::u32string_view(U"张丰")), 1u);
}

TEST(EditDistance, BoundedAnswerMatchesTheFullProgramme) {
    std::mt19937 rng(20240501);
    for (int round = 0; round < 3000; ++round) {
        const auto a = random_text(rng, rng() % 25, 4);
        const auto b =
            rng() % 2 ? mutate(rng, a, static_cast<int>(rng() % 8)) : random_text(rng, rng() % 25, 4);
        const std::size_t distance = edit_distance(a, b);
        for (std::size_t limit = 0; limit <= distance + 2; ++limit) {
            ASSERT_EQ(edit_distance_at_most(a, b, limit), distance <= limit)
                << "round " << round << " limit " << limit << " distance " << distance;
        }
    }
}

// The company rule as written: case-folded equality, emptiness, containment, then the figure.
bool companies_similar_reference(std::string_view left, std::string_view right) {
    const auto a = trim_unicode_whitespace(left);
    const auto b = trim_unicode_whitespace(right);
    if (ascii_iequals(a, b)) {
        return true;
    }
    if (a.empty() || b.empty()) {
        return false;
    }
    if (a.find(b) != std::string_view::npos || b.find(a) != std::string_view::npos) {
        return true;
    }
    return levenshtein_similarity(a, b) >= 0.9f;
}

std::string to_utf8(const std::u32string& text) {
    std::string out;
    for (const char32_t c : text) {
        append_utf8(out, c == U'd' ? U'名' : c);  // one multi-byte character
    }
    return out;
}

TEST(CompaniesSimilar, BoundedDistanceGivesTheSameAnswersAsTheFigure) {
    std::mt19937 rng(7);
    int similar = 0;
    for (int round = 0; round < 4000; ++round) {
        const auto a = random_text(rng, 5 + rng() % 40, 4);
        const auto b = mutate(rng, a, 1 + static_cast<int>(rng() % 5));
        const std::string left = to_utf8(a);
        const std::string right = to_utf8(b);
        const bool expected = companies_similar_reference(left, right);
        similar += expected ? 1 : 0;
        ASSERT_EQ(companies_similar(left, right), expected) << left << " | " << right;
    }
    EXPECT_GT(similar, 100);  // the pairs straddle the threshold rather than all falling on one side
    EXPECT_LT(similar, 3900);
}

TEST(CompaniesSimilar, LongNamesAreDecidedWithoutTheFullProgramme) {
    // Same length, nothing in common: the bounded walk gives up after a tenth of the rows.
    EXPECT_FALSE(companies_similar(std::string(8000, 'a'), std::string(8000, 'b')));
    std::string near(8000, 'a');
    std::string other = near;
    for (std::size_t i = 0; i < other.size(); i += 20) {
        other[i] = 'b';  // one edit in twenty
    }
    EXPECT_TRUE(companies_similar(near, other));
}

}  // namespace
}  // namespace dovrelle

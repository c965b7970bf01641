#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "compare/similarity/similarity_rules.hpp"

namespace dovrelle {
namespace {

TEST(NormalizeName, PunctuationWhiteSpaceAndCase) {
    EXPECT_EQ(normalize_name("Smith, John (Jr.)"), "smith john jr");
    EXPECT_EQ(normalize_name("  Li-Na  "), "li na");
    EXPECT_EQ(normalize_name("[Wang]\u3000\u00A0Wu\tLiu"), "wang wu liu");  // every Unicode space collapses
    EXPECT_EQ(normalize_name("ÄRGER Öl"), "Ärger Öl");                      // only A-Z are lower-cased
    EXPECT_EQ(normalize_name(".,-()"), "");
}

struct NamePair {
    const char* left;
    const char* right;
    bool similar;
};

class NamesSimilar : public testing::TestWithParam<NamePair> {};

TEST_P(NamesSimilar, Answers) {
    const auto& c = GetParam();
    EXPECT_EQ(names_similar(c.left, c.right), c.similar) << c.left << " | " << c.right;
}

INSTANTIATE_TEST_SUITE_P(
    Table, NamesSimilar,
    testing::Values(NamePair{"John Smith", "smith john", true},          // same tokens, other order
                    NamePair{"  JOHN smith\u3000", "john SMITH", true},  // trimmed, ASCII case folded
                    NamePair{"Zhang San", "Zhang", true},                // single token is a prefix
                    NamePair{"Anna", "Bob", false},
                    NamePair{"j smith", "john smith", false},  // equal counts: right searches left
                    NamePair{"john smith", "j smith", true}, NamePair{"Smith, John", "John Smith", true},
                    NamePair{"...", "-", true},          // both normalise to the empty text
                    NamePair{"", "Bob", false},          // one side has no tokens
                    NamePair{"Jo", "John Smith", true},  // shorter list searches
                    NamePair{"John Smith", "Jo Sm X", false},
                    NamePair{"a b c", "a a a", true},  // search tokens may share a target
                    NamePair{"a b c", "a a d", false}));

TEST(NamesSimilar, ManyTokensUseTheSortedPrefixLookup) {
    std::string plain;
    std::string extended;
    for (int i = 0; i < 50000; ++i) {
        const std::string number = std::to_string(i);
        plain += "t" + number + " ";
        extended += "t" + number + "x ";
    }
    EXPECT_TRUE(names_similar(extended, plain));  // each right token begins a left one
    EXPECT_FALSE(names_similar(plain, extended));
}

TEST(Levenshtein, Figures) {
    EXPECT_FLOAT_EQ(levenshtein_similarity("", ""), 1.0f);
    EXPECT_FLOAT_EQ(levenshtein_similarity("", "x"), 0.0f);
    EXPECT_FLOAT_EQ(levenshtein_similarity("x", ""), 0.0f);
    EXPECT_FLOAT_EQ(levenshtein_similarity("flaw", "lawn"), 0.5f);
    EXPECT_FLOAT_EQ(levenshtein_similarity("kitten", "sitting"), 1.0f - 3.0f / 7.0f);
    // Counted in characters, not bytes: one of five Chinese characters differs.
    EXPECT_FLOAT_EQ(levenshtein_similarity("欧阳建国强", "欧阳建国刚"), 0.8f);
    EXPECT_EQ(levenshtein_similarity("abcdefghij", "abcdefghiX"), 0.9f);
}

struct CompanyPair {
    const char* left;
    const char* right;
    bool similar;
};

class CompaniesSimilar : public testing::TestWithParam<CompanyPair> {};

TEST_P(CompaniesSimilar, Answers) {
    const auto& c = GetParam();
    EXPECT_EQ(companies_similar(c.left, c.right), c.similar) << c.left << " | " << c.right;
}

INSTANTIATE_TEST_SUITE_P(
    Table, CompaniesSimilar,
    testing::Values(CompanyPair{"ACME", "ACME Corporation", true},  // containment
                    CompanyPair{"ACME Corporation", "ACME", true},
                    CompanyPair{"ACME", "acme corporation", false},  // case-sensitive containment, far apart
                    CompanyPair{" acme\u3000", "ACME", true},        // trimmed, ASCII case folded
                    CompanyPair{"Abcdefghij", "Abcdefghik", true},   // 1 edit in 10: exactly 0.9
                    CompanyPair{"Abcdefghi", "Abcdefghj", false},    // 1 edit in 9
                    CompanyPair{"北京星辰科技有限公司", "北京星辰科枝有限公司", true},
                    CompanyPair{"", "ACME", false}, CompanyPair{"  ", "ACME", false},
                    CompanyPair{"\u3000", " ", true}));  // both trim to the empty text

// The edit distance decides only up to 8,192 characters: beyond, the work of even the banded
// distance grows with the square of the length, and only equality and containment decide.
TEST(CompaniesSimilar, LongNamesAreComparedByDistanceOnlyUpToTheLimit) {
    // One character in twelve differs: similar by distance (about 0.917), at any length.
    const auto nearly_equal_pair = [](std::size_t length) {
        std::string left(length, 'a');
        std::string right = left;
        for (std::size_t i = 0; i < length; i += 12) {
            right[i] = 'b';
        }
        return std::pair{left, right};
    };
    const auto [at_limit_left, at_limit_right] = nearly_equal_pair(8192);
    EXPECT_TRUE(companies_similar(at_limit_left, at_limit_right));
    const auto [long_left, long_right] = nearly_equal_pair(8193);
    EXPECT_FALSE(companies_similar(long_left, long_right));
    const auto [huge_left, huge_right] = nearly_equal_pair(1'000'000);
    EXPECT_FALSE(companies_similar(huge_left, huge_right));
    // Equality ignoring case and containment still decide at any length, the latter in linear time
    // even where a plain search would compare half the text at every position.
    EXPECT_TRUE(companies_similar(std::string(1'000'000, 'a'), std::string(1'000'000, 'A')));
    EXPECT_TRUE(companies_similar(std::string(1'000'000, 'a') + "b", std::string(500'000, 'a') + "b"));
    EXPECT_FALSE(companies_similar(std::string(1'000'000, 'a'), std::string(500'000, 'a') + "b"));
}

struct CountCase {
    const char* left;
    const char* right;
    bool within;
};

class CountsWithinTolerance : public testing::TestWithParam<CountCase> {};

TEST_P(CountsWithinTolerance, Answers) {
    const auto& c = GetParam();
    EXPECT_EQ(counts_within_tolerance(c.left, c.right, 0.05f, 5), c.within) << c.left << " | " << c.right;
}

INSTANTIATE_TEST_SUITE_P(Table, CountsWithinTolerance,
                         testing::Values(CountCase{"100", "105", true},   // absolute
                                         CountCase{"950", "1000", true},  // exactly 5 % of the larger
                                         CountCase{"1000", "1053", false}, CountCase{"12", "12x", false},
                                         CountCase{"0", "6", false}, CountCase{" 7 ", "+7", true},
                                         CountCase{"-3", "3", false},  // 6 apart, 6 / 3 = 2
                                         CountCase{"+", "1", false}, CountCase{"-", "1", false},
                                         CountCase{"", "", false},
                                         CountCase{"2147483647", "2147483647", true},
                                         CountCase{"-2147483648", "2147483647", false},
                                         CountCase{"2147483648", "2147483648", false},  // outside 32 bits
                                         CountCase{"99999999999999999999999", "1", false},
                                         CountCase{"1 000", "1000", false}));

struct DateCase {
    const char* left;
    const char* right;
    bool within;
};

class DatesWithinHours : public testing::TestWithParam<DateCase> {};

TEST_P(DatesWithinHours, Answers) {
    const auto& c = GetParam();
    EXPECT_EQ(dates_within_hours(c.left, c.right, 24), c.within) << c.left << " | " << c.right;
}

INSTANTIATE_TEST_SUITE_P(
    Table, DatesWithinHours,
    testing::Values(DateCase{"2024-01-01T00:00:00Z", "2024-01-02T00:00:00+00:00", true},
                    DateCase{"2024-01-01T00:00:00Z", "2024-01-02T00:00:01+00:00", false},
                    DateCase{"2024-01-01T00:00:00Z", "2024-01-02T00:00:00.000000001Z", false},
                    DateCase{"2024-01-02T00:00:00.5Z", "2024-01-01T00:00:00.5Z", true},
                    DateCase{"2024-01-01T00:00:00Z", "", false},
                    DateCase{"   ", "2024-01-01T00:00:00Z", false},
                    DateCase{"2024-01-01T00:00:00Z", "yesterday", false},
                    DateCase{"2024-01-01", "2024-01-01T00:00:00Z", false},
                    // The offset moves the instant: 23:00+08:00 is 15:00 UTC.
                    DateCase{"2024-01-01T23:00:00+08:00", "2024-01-02T15:00:00Z", true},
                    DateCase{"2024-01-01T23:00:00-08:00", "2024-01-02T15:00:00Z", true},
                    DateCase{"2024-01-01T23:00:00-08:00", "2024-01-03T07:00:01Z", false},
                    // The plain form without offset is read as UTC, alone and mixed with RFC 3339.
                    DateCase{"2024-01-01 08:00:00", "2024-01-02 08:00:00", true},
                    DateCase{"2024-01-01 08:00:00", "2024-01-02 08:00:01", false},
                    DateCase{"2024-01-01 08:00:00", "2024-01-02T08:00:00Z", true},
                    DateCase{"2024-01-01T08:00:00+02:00", "2024-01-02 06:00:00", true},
                    DateCase{"2024-01-01T08:00:00+02:00", "2024-01-02 06:00:01", false}));

TEST(DatesWithinHours, LimitEdges) {
    EXPECT_TRUE(dates_within_hours("2024-01-01T00:00:00Z", "2024-01-01T00:00:00Z", 0));
    EXPECT_FALSE(dates_within_hours("2024-01-01T00:00:00Z", "2024-01-01T00:00:00Z", -1));
    EXPECT_TRUE(dates_within_hours("0000-01-01T00:00:00Z", "9999-12-31T23:59:59Z", INT64_MAX));
}

}  // namespace
}  // namespace dovrelle

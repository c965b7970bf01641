#include "compare/similarity/date_instant.hpp"

#include <gtest/gtest.h>

#include <optional>

namespace dovrelle {
namespace {

struct InstantCase {
    const char* text;
    std::optional<Instant> expected;
};

class ReadDateInstant : public testing::TestWithParam<InstantCase> {};

TEST_P(ReadDateInstant, Reads) {
    const auto& c = GetParam();
    EXPECT_EQ(read_date_instant(c.text), c.expected) << c.text;
}

constexpr std::int64_t k_2024_05_01 = 1714521600;  // 2024-05-01T00:00:00Z

INSTANTIATE_TEST_SUITE_P(
    Grammar, ReadDateInstant,
    testing::Values(
        InstantCase{"1970-01-01T00:00:00Z", Instant{0, 0}},
        InstantCase{"2024-05-01T00:00:00Z", Instant{k_2024_05_01, 0}},
        InstantCase{"2024-05-01t00:00:00z", Instant{k_2024_05_01, 0}},
        InstantCase{"2024-05-01 00:00:00+00:00", Instant{k_2024_05_01, 0}},
        InstantCase{"2024-05-01T08:00:00+08:00", Instant{k_2024_05_01, 0}},
        InstantCase{"2024-04-30T23:30:00-00:30", Instant{k_2024_05_01, 0}},
        InstantCase{"2024-05-01T00:00:00.5Z", Instant{k_2024_05_01, 500000000}},
        InstantCase{"2024-05-01T00:00:00.1234567899Z", Instant{k_2024_05_01, 123456789}},
        InstantCase{"2024-05-01T00:00:00+23:59", Instant{k_2024_05_01 - 86340, 0}},
        InstantCase{"2016-12-31T23:59:60Z", Instant{1483228800, 0}},  // leap second
        InstantCase{"2024-02-29T00:00:00Z", Instant{1709164800, 0}},
        InstantCase{"1969-12-31T23:59:59Z", Instant{-1, 0}},
        InstantCase{"2024-05-01 00:00:00", Instant{k_2024_05_01, 0}},  // plain form, UTC
        InstantCase{"2024-05-01T00:00:00", std::nullopt}, InstantCase{"2024-05-01 00:00:00 ", std::nullopt},
        InstantCase{" 2024-05-01T00:00:00Z", std::nullopt},
        InstantCase{"2024-05-01T00:00:00.Z", std::nullopt},
        InstantCase{"2024-05-01T00:00:00+24:00", std::nullopt},
        InstantCase{"2024-05-01T00:00:00+08:60", std::nullopt},
        InstantCase{"2024-05-01T00:00:00+0800", std::nullopt},
        InstantCase{"2024-05-01T00:00:00+08", std::nullopt},
        InstantCase{"2024-05-01T00:00:00Zx", std::nullopt}, InstantCase{"2023-02-29T00:00:00Z", std::nullopt},
        InstantCase{"2024-13-01T00:00:00Z", std::nullopt}, InstantCase{"2024-05-01T24:00:00Z", std::nullopt},
        InstantCase{"2024-05-01T00:60:00Z", std::nullopt}, InstantCase{"2024-05-01T00:00:61Z", std::nullopt},
        InstantCase{"24-05-01T00:00:00Z", std::nullopt}, InstantCase{"2024-5-01T00:00:00Z", std::nullopt},
        InstantCase{"2024-05-01", std::nullopt}, InstantCase{"", std::nullopt}));

TEST(Difference, KeepsOneSignAndTheExactFraction) {
    EXPECT_EQ(difference(Instant{10, 0}, Instant{5, 500000000}), (SignedSpan{4, 500000000}));
    EXPECT_EQ(difference(Instant{5, 500000000}, Instant{10, 0}), (SignedSpan{-4, -500000000}));
    EXPECT_EQ(difference(Instant{5, 0}, Instant{5, 1}), (SignedSpan{0, -1}));
    EXPECT_EQ(difference(Instant{7, 3}, Instant{7, 3}), (SignedSpan{0, 0}));
}

}  // namespace
}  // namespace dovrelle

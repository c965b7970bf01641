// Which texts count as date-times, and the text the "now" button writes for each form of value.
#include <gtest/gtest.h>

#include <chrono>

#include "core/rfc3339.hpp"
#include "gui/edits/datetime_text.hpp"

namespace dovrelle {
namespace {

using namespace std::chrono;

TEST(DatetimeText, LooksLikeDatetime) {
    const struct {
        const char* text;
        bool expected;
    } cases[] = {
        {"2024-01-02T03:04:05Z", true},
        {"2024-01-02t03:04:05z", true},
        {"2024-01-02T03:04:05.5+08:00", true},
        {"2024-01-02 03:04:05", true},  // date shape, blank before the time
        {"abcd-ef-ghTij:kl:mn", true},  // the shape counts, not the digits
        {"2024-13-02T03:04:05", true},  // no offset, month out of range: still the shape
        {"2024-01-02T03:04:5", false},  // 18 bytes, separators in place, not RFC 3339
        {"2024-01-02 03:04", false},    // 16 bytes
        {"2024-01-02T3:4:5", false},    // 16 bytes, not RFC 3339
        {"2024-01-02", false},
        {"", false},
        {"2024-01-02T03:04:05", true},
        {"2024-02-30T03:04:05Z", true},  // fails the RFC 3339 test but has the shape
        {"Report written on a Tuesday", false},
        // Positions count characters: "年" is three bytes but one position.
        {"年024-01-02T03:04:05", true},
        {"2024年01-02T03:04:05", false},
        {"年年年年年年年", false},  // 21 bytes but only 7 characters
    };
    for (const auto& c : cases) {
        EXPECT_EQ(looks_like_datetime(c.text), c.expected) << c.text;
    }
}

TEST(DatetimeText, RfcTestChecksFieldValuesAndTrailingText) {
    EXPECT_TRUE(is_rfc3339("2024-02-29T23:59:59+14:00"));
    EXPECT_FALSE(is_rfc3339("2023-02-29T00:00:00Z"));
    EXPECT_FALSE(is_rfc3339("2024-01-02T24:00:00Z"));
    EXPECT_FALSE(is_rfc3339("2024-01-02T03:04:05Z "));
    EXPECT_FALSE(is_rfc3339("2024-01-02T03:04:05."));
    EXPECT_FALSE(is_rfc3339("2024-01-02T03:04:05+0800"));
    EXPECT_FALSE(is_rfc3339("2024-01-02T03:04:05"));
}

UtcTime at(std::int64_t nanoseconds_past_second) {
    // 2026-12-15T07:08:09 UTC
    const auto day = sys_days{year{2026} / December / 15};
    return UtcTime{day + hours{7} + minutes{8} + seconds{9} + nanoseconds{nanoseconds_past_second}};
}

TEST(DatetimeText, NowFollowsTheFormOfTheTemplate) {
    const struct {
        const char* template_text;
        std::int64_t nanos;
        const char* expected;
    } cases[] = {
        {"2024-01-02T03:04:05.123Z", 0, "2026-12-15T07:08:09+00:00"},
        {"2024-01-02T03:04:05.1+08:00", 250'000'000, "2026-12-15T07:08:09.250+00:00"},
        {"2024-01-02T03:04:05.1Z", 250'500'000, "2026-12-15T07:08:09.250500+00:00"},
        {"2024-01-02T03:04:05.1Z", 250'500'001, "2026-12-15T07:08:09.250500001+00:00"},
        {"2024-01-02T03:04:05Z", 999'999'999, "2026-12-15T07:08:09Z"},
        {"2024-01-02T03:04:05z", 0, "2026-12-15T07:08:09+00:00"},
        {"2024-01-02T03:04:05+08:00", 0, "2026-12-15T07:08:09+00:00"},
        {"2024-01-02 03:04:05", 5, "2026-12-15 07:08:09Z"},  // no zone: "now" is UTC and says so
        {"2024-01-02T03:04:05", 0, "2026-12-15T07:08:09Z"},
        {"2024-02-30T03:04:05Z", 0, "2026-12-15T07:08:09Z"},  // out of range: only the shape, with "T"
        {"a text", 0, "2026-12-15T07:08:09+00:00"},
        {"", 0, "2026-12-15T07:08:09+00:00"},
    };
    for (const auto& c : cases) {
        const std::string now = datetime_now_text(c.template_text, at(c.nanos));
        EXPECT_EQ(now, c.expected) << c.template_text;
        // Whatever the template, the save takes the text the button wrote.
        EXPECT_TRUE(standard_datetime(now).has_value()) << c.template_text;
    }
}

}  // namespace
}  // namespace dovrelle

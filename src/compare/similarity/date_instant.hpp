// Reading the date-time texts of the date rule as instants on the UTC time line.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace dovrelle {

// A point in time: whole seconds since 1970-01-01T00:00:00Z and a fraction in nanoseconds.
struct Instant {
    std::int64_t seconds = 0;
    std::int32_t nanoseconds = 0;  // 0 to 999999999

    bool operator==(const Instant&) const = default;
};

// A signed span: seconds and nanoseconds share the sign, |nanoseconds| < 1e9.
struct SignedSpan {
    std::int64_t seconds = 0;
    std::int32_t nanoseconds = 0;

    bool operator==(const SignedSpan&) const = default;
};

// An RFC 3339 date-time ("T", "t" or a space between date and time; offset "Z", "z" or ±hh:mm).
[[nodiscard]] std::optional<Instant> parse_rfc3339_instant(std::string_view text);

// The form "%Y-%m-%d %H:%M:%S", which carries no offset and is read as UTC.
[[nodiscard]] std::optional<Instant> parse_plain_utc_instant(std::string_view text);

// The date rule's reading: RFC 3339 first, then the plain form; anything else is unreadable.
[[nodiscard]] std::optional<Instant> read_date_instant(std::string_view text);

// The exact difference `from` minus `to`.
[[nodiscard]] SignedSpan difference(const Instant& from, const Instant& to);

}  // namespace dovrelle

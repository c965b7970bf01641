#include "compare/similarity/date_instant.hpp"

#include <chrono>
#include <cstddef>

#include "core/rfc3339.hpp"

namespace dovrelle {

namespace {

constexpr std::int32_t k_nanos_per_second = 1'000'000'000;

// Reads exactly `count` ASCII digits at `at`.
std::optional<int> read_digits(std::string_view text, std::size_t at, std::size_t count) {
    if (at + count > text.size()) {
        return std::nullopt;
    }
    int value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9') {
            return std::nullopt;
        }
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

struct CivilTime {
    int year, month, day, hour, minute, second;
};

// "YYYY-MM-DD?HH:MM:SS" at the start of the text, with any of `separators` between date and time.
std::optional<CivilTime> read_civil(std::string_view text, std::string_view separators) {
    if (text.size() < 19 || text[4] != '-' || text[7] != '-' ||
        separators.find(text[10]) == std::string_view::npos || text[13] != ':' || text[16] != ':') {
        return std::nullopt;
    }
    const auto year = read_digits(text, 0, 4);
    const auto month = read_digits(text, 5, 2);
    const auto day = read_digits(text, 8, 2);
    const auto hour = read_digits(text, 11, 2);
    const auto minute = read_digits(text, 14, 2);
    const auto second = read_digits(text, 17, 2);
    if (!year || !month || !day || !hour || !minute || !second) {
        return std::nullopt;
    }
    // Second 60 is a leap second; it lands on the first second of the next minute.
    if (*hour > 23 || *minute > 59 || *second > 60) {
        return std::nullopt;
    }
    return CivilTime{*year, *month, *day, *hour, *minute, *second};
}

std::optional<std::int64_t> utc_seconds(const CivilTime& civil) {
    const std::chrono::year_month_day date{std::chrono::year{civil.year},
                                           std::chrono::month{static_cast<unsigned>(civil.month)},
                                           std::chrono::day{static_cast<unsigned>(civil.day)}};
    if (!date.ok()) {
        return std::nullopt;
    }
    const auto days = std::chrono::sys_days{date}.time_since_epoch().count();
    return static_cast<std::int64_t>(days) * 86400 + civil.hour * 3600 + civil.minute * 60 + civil.second;
}

}  // namespace

std::optional<Instant> parse_rfc3339_instant(std::string_view text) {
    const auto fields = read_rfc3339(text);
    if (!fields) {
        return std::nullopt;
    }
    const auto local = utc_seconds(
        CivilTime{fields->year, fields->month, fields->day, fields->hour, fields->minute, fields->second});
    if (!local) {
        return std::nullopt;
    }
    return Instant{*local - std::int64_t{fields->offset_minutes} * 60,
                   static_cast<std::int32_t>(fields->nanosecond)};
}

std::optional<Instant> parse_plain_utc_instant(std::string_view text) {
    if (text.size() != 19) {
        return std::nullopt;
    }
    const auto civil = read_civil(text, " ");
    if (!civil) {
        return std::nullopt;
    }
    const auto seconds = utc_seconds(*civil);
    if (!seconds) {
        return std::nullopt;
    }
    return Instant{*seconds, 0};
}

std::optional<Instant> read_date_instant(std::string_view text) {
    if (auto instant = parse_rfc3339_instant(text)) {
        return instant;
    }
    return parse_plain_utc_instant(text);
}

SignedSpan difference(const Instant& from, const Instant& to) {
    // Years 0000 to 9999 keep the seconds far inside 64 bits, so the subtraction cannot overflow.
    std::int64_t seconds = from.seconds - to.seconds;
    std::int32_t nanos = from.nanoseconds - to.nanoseconds;
    if (seconds > 0 && nanos < 0) {
        --seconds;
        nanos += k_nanos_per_second;
    } else if (seconds < 0 && nanos > 0) {
        ++seconds;
        nanos -= k_nanos_per_second;
    }
    return SignedSpan{seconds, nanos};
}

}  // namespace dovrelle

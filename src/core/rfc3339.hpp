// Reading RFC 3339 date-time texts, shared by the loader's normalisation and the comparison's date rule.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace dovrelle {

// The fields of a date-time with an offset, as written (no zone conversion); second may be 60.
struct DateTimeFields {
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
    std::uint32_t nanosecond = 0;
    int offset_minutes = 0;  // signed
};

// Fixed-width fields, "T", "t" or a space, optional fraction, "Z", "z" or ±hh:mm, nothing after;
// nothing when the text does not follow the grammar or names no calendar date.
[[nodiscard]] std::optional<DateTimeFields> read_rfc3339(std::string_view text);

}  // namespace dovrelle

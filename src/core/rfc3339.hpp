// Reading and writing date-time texts with an offset, shared by the loader's normalisation, the
// comparison's date rule and the value checks.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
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

// The looser form "%Y-%m-%dT%H:%M:%S%:z": up to four digits of year and up to two of the other
// fields, an upper-case "T", a numeric offset whose hour may have one digit; nothing on a mismatch.
[[nodiscard]] std::optional<DateTimeFields> read_library_datetime(std::string_view text);

// RFC 3339 with an upper-case "T", a fraction of 3, 6 or 9 digits only when it is not zero, and the
// offset as a sign, hours and minutes (a zero offset is "+00:00").
[[nodiscard]] std::string write_rfc3339(const DateTimeFields& fields);

// The form a date-time is stored in, for every reader of the file: four-digit year and two-digit
// fields, an upper-case "T", the fraction as written, and "Z" or a sign, two-digit hours, ":" and
// two-digit minutes. Nothing when neither reader above takes the text, or when it names a leap
// second, which the stored types cannot hold.
[[nodiscard]] std::optional<std::string> standard_datetime(std::string_view text);

}  // namespace dovrelle

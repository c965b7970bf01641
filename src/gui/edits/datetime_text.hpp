// Date-time texts of the property rows: which texts count as a date-time, and the "now" text that
// follows the form of a field's value.
#pragma once

#include <chrono>
#include <string>
#include <string_view>

namespace dovrelle {

// A moment on the UTC time line, to the nanosecond.
using UtcTime = std::chrono::sys_time<std::chrono::nanoseconds>;

// True when the text is an RFC 3339 date-time ("T", "t" or a blank before the time; "Z", "z" or ±hh:mm).
[[nodiscard]] bool is_rfc3339(std::string_view text);
// True when the text is at least 19 bytes and its characters 4, 7, 10, 13, 16 are "-", "-", "T" or blank,
// ":", ":".
[[nodiscard]] bool has_date_shape(std::string_view text);
// True when a row holding this text counts as a date-time row.
[[nodiscard]] bool looks_like_datetime(std::string_view text);
// The moment `now`, written in the form the template's text calls for, always with its zone.
[[nodiscard]] std::string datetime_now_text(std::string_view template_text, UtcTime now);

}  // namespace dovrelle

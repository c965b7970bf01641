// The number checks behind the value checks: whole numbers in a range, floating-point and decimal
// numbers within their type, currency amounts. Each says why the text does not fit, or nothing.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace dovrelle {

// An optional sign and one or more ASCII digits, between min and max (a magnitude, for the unsigned
// maxima beyond the 64-bit signed range).
[[nodiscard]] std::optional<std::string> whole_problem(std::string_view text, std::int64_t min,
                                                       std::uint64_t max);

// A finite number that r4 (a float) or r8 (a double) holds, with an optional exponent, or one that
// decimal (a 96-bit whole number with a scale) holds, without; no INF or NaN.
[[nodiscard]] std::optional<std::string> number_problem(std::string_view vt_type, std::string_view text);

// A decimal amount of at most four places that cy (a 64-bit count of ten-thousandths) holds.
[[nodiscard]] std::optional<std::string> currency_problem(std::string_view text);

// A currency amount currency_problem takes, written as the variant types store it: the whole digits
// (0 when none), a point and exactly four places ("12.5" gives "12.5000"), a minus kept and a plus
// dropped; nothing for a text currency_problem refuses.
[[nodiscard]] std::optional<std::string> standard_currency(std::string_view text);

}  // namespace dovrelle

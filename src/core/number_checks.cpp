#include "core/number_checks.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

#include "core/value_checks.hpp"

namespace dovrelle {

namespace {

[[nodiscard]] std::string not_whole(std::string_view text) {
    return fmt::format("{:?} is not a whole number", text);
}

[[nodiscard]] std::string not_between(std::string_view text, std::int64_t min, std::uint64_t max) {
    return fmt::format("{:?} is not between {} and {}", text, min, max);
}

// An optional sign and one or more ASCII digits; the magnitude saturates past the 64-bit range.
struct WholeText {
    bool negative = false;
    std::uint64_t magnitude = 0;
    bool overflow = false;
};

[[nodiscard]] std::optional<WholeText> read_whole(std::string_view text) {
    WholeText whole;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        whole.negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) {
        return std::nullopt;
    }
    for (const char c : text) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        const auto digit = static_cast<std::uint64_t>(c - '0');
        if (whole.magnitude > (std::numeric_limits<std::uint64_t>::max() - digit) / 10) {
            whole.overflow = true;
        }
        if (!whole.overflow) {
            whole.magnitude = whole.magnitude * 10 + digit;
        }
    }
    return whole;
}

[[nodiscard]] bool within(const WholeText& whole, std::int64_t min, std::uint64_t max) {
    if (whole.overflow) {
        return false;
    }
    if (!whole.negative || whole.magnitude == 0) {
        return whole.magnitude <= max;
    }
    // The magnitude of the most negative value, computed without overflowing.
    const std::uint64_t min_magnitude = min < 0 ? static_cast<std::uint64_t>(-(min + 1)) + 1 : 0;
    return whole.magnitude <= min_magnitude;
}

[[nodiscard]] std::size_t skip_digits(std::string_view& text) {
    std::size_t count = 0;
    while (count < text.size() && text[count] >= '0' && text[count] <= '9') {
        ++count;
    }
    text.remove_prefix(count);
    return count;
}

// The parts of a decimal number as written: optional sign, digits with an optional fraction (at
// least one digit in all), then, where allowed, an exponent.
struct NumberText {
    bool negative = false;
    std::string_view whole;     // the digits before the point
    std::string_view fraction;  // the digits after it
    std::int64_t exponent = 0;  // saturated far beyond every type's range
};

[[nodiscard]] std::optional<NumberText> read_number(std::string_view text, bool exponent_allowed) {
    constexpr std::int64_t k_exponent_cap = 100'000;
    NumberText number;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        number.negative = text.front() == '-';
        text.remove_prefix(1);
    }
    const std::string_view whole_start = text;
    number.whole = whole_start.substr(0, skip_digits(text));
    if (!text.empty() && text.front() == '.') {
        text.remove_prefix(1);
        const std::string_view fraction_start = text;
        number.fraction = fraction_start.substr(0, skip_digits(text));
    }
    if (number.whole.empty() && number.fraction.empty()) {
        return std::nullopt;
    }
    if (exponent_allowed && !text.empty() && (text.front() == 'e' || text.front() == 'E')) {
        text.remove_prefix(1);
        const bool negative = !text.empty() && text.front() == '-';
        if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
            text.remove_prefix(1);
        }
        if (text.empty() || text.front() < '0' || text.front() > '9') {
            return std::nullopt;
        }
        while (!text.empty() && text.front() >= '0' && text.front() <= '9') {
            number.exponent = std::min(number.exponent * 10 + (text.front() - '0'), k_exponent_cap);
            text.remove_prefix(1);
        }
        number.exponent = negative ? -number.exponent : number.exponent;
    }
    if (!text.empty()) {
        return std::nullopt;
    }
    return number;
}

// The digits without the leading zeros that carry no value.
[[nodiscard]] std::string_view significant(std::string_view digits) {
    return digits.substr(std::min(digits.find_first_not_of('0'), digits.size()));
}

// Whether a number's magnitude is 1 or more: a number the floating-point reader finds out of its
// range then overflows it, where a smaller one only underflows towards zero.
[[nodiscard]] bool at_least_one(const NumberText& number) {
    const auto whole = static_cast<std::int64_t>(significant(number.whole).size());
    const std::size_t first = number.fraction.find_first_not_of('0');
    if (whole == 0 && first == std::string_view::npos) {
        return false;  // zero
    }
    const std::int64_t order = whole > 0 ? whole : -static_cast<std::int64_t>(first);
    return order + number.exponent > 0;
}

// A number a float or a double holds as a finite value: written within the type's largest
// magnitude, or so small that it only rounds towards zero.
template <class Floating>
[[nodiscard]] bool fits_floating(std::string_view text, const NumberText& number) {
    if (text.front() == '+') {
        text.remove_prefix(1);
    }
    Floating value{};
    const auto read = std::from_chars(text.data(), text.data() + text.size(), value);
    if (read.ec == std::errc::result_out_of_range) {
        return !at_least_one(number);
    }
    return read.ec == std::errc() && std::isfinite(value);
}

// The largest magnitude a decimal holds: a 96-bit whole number, before its scale.
constexpr std::string_view k_decimal_max = "79228162514264337593543950335";

[[nodiscard]] bool fits_decimal(const NumberText& number) {
    const std::string_view whole = significant(number.whole);
    return whole.size() < k_decimal_max.size() ||
           (whole.size() == k_decimal_max.size() && whole <= k_decimal_max);
}

// A currency amount: a 64-bit whole number of ten-thousandths.
constexpr std::size_t k_currency_places = 4;

}  // namespace

std::optional<std::string> whole_problem(std::string_view text, std::int64_t min, std::uint64_t max) {
    const auto whole = read_whole(text);
    if (!whole) {
        return not_whole(text);
    }
    if (!within(*whole, min, max)) {
        return not_between(text, min, max);
    }
    return std::nullopt;
}

std::optional<std::string> number_problem(std::string_view vt_type, std::string_view text) {
    const bool floating = vt_type != "decimal";
    const auto number = read_number(text, floating);
    if (!number) {
        return fmt::format("{:?} is not a number", text);
    }
    const bool fits = vt_type == "r4"   ? fits_floating<float>(text, *number)
                      : vt_type == "r8" ? fits_floating<double>(text, *number)
                                        : fits_decimal(*number);
    if (!fits) {
        return fmt::format("{:?} is beyond the range of {}", text, vt_type);
    }
    return std::nullopt;
}

std::optional<std::string> currency_problem(std::string_view text) {
    const auto number = read_number(text, false);
    if (!number) {
        return fmt::format("{:?} is not a number", text);
    }
    if (number->fraction.size() > k_currency_places) {
        return fmt::format("{:?} has more than four decimal places", text);
    }
    std::string scaled = number->negative ? "-" : "";
    scaled.append(number->whole).append(number->fraction);
    scaled.append(k_currency_places - number->fraction.size(), '0');
    const auto whole = read_whole(scaled);
    if (!within(*whole, std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max())) {
        return fmt::format("{:?} is not between -922337203685477.5808 and 922337203685477.5807", text);
    }
    return std::nullopt;
}

std::optional<std::string> standard_currency(std::string_view text) {
    if (currency_problem(text)) {
        return std::nullopt;
    }
    const NumberText number = *read_number(text, false);
    std::string out = number.negative ? "-" : "";
    out.append(number.whole.empty() ? std::string_view("0") : number.whole)
        .append(".")
        .append(number.fraction);
    out.append(k_currency_places - number.fraction.size(), '0');
    return out;
}

bool is_decimal_number(std::string_view text) { return read_number(text, false).has_value(); }

}  // namespace dovrelle

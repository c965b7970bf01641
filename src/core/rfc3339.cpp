#include "core/rfc3339.hpp"

#include <fmt/format.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace dovrelle {

namespace {

// A cursor over the text; every read either consumes what it matched or reports failure.
class Scanner {
public:
    explicit Scanner(std::string_view text) : text_(text) {}

    [[nodiscard]] bool at_end() const { return pos_ == text_.size(); }
    bool accept(char c) { return accept_any(std::string_view(&c, 1)); }
    // Any one of `chars`.
    bool accept_any(std::string_view chars) {
        if (at_end() || chars.find(text_[pos_]) == std::string_view::npos) {
            return false;
        }
        ++pos_;
        return true;
    }
    // Between `least` and `most` ASCII digits, as many as stand there.
    std::optional<int> digits(std::size_t least, std::size_t most) {
        int value = 0;
        std::size_t count = 0;
        while (count < most && !at_end() && text_[pos_] >= '0' && text_[pos_] <= '9') {
            value = value * 10 + (text_[pos_] - '0');
            ++pos_;
            ++count;
        }
        if (count < least) {
            return std::nullopt;
        }
        return value;
    }
    // One or more digits of a fraction of a second; digits beyond the ninth are ignored.
    std::optional<std::uint32_t> fraction() {
        std::uint32_t value = 0;
        std::size_t count = 0;
        while (!at_end() && text_[pos_] >= '0' && text_[pos_] <= '9') {
            if (count < 9) {
                value = value * 10 + static_cast<std::uint32_t>(text_[pos_] - '0');
            }
            ++pos_;
            ++count;
        }
        if (count == 0) {
            return std::nullopt;
        }
        for (std::size_t i = count; i < 9; ++i) {
            value *= 10;
        }
        return value;
    }

private:
    std::string_view text_;
    std::size_t pos_ = 0;
};

// Where the fixed-width form has its separator, and where a form without fraction has its zone.
constexpr std::size_t k_separator_at = 10;
constexpr std::size_t k_zone_at = 19;
// "+h:mm", an offset hour written with one digit.
constexpr std::size_t k_short_zone_size = 5;

bool is_leap_year(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int days_in_month(int year, int month) {
    constexpr int k_days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month == 2 && is_leap_year(year)) {
        return 29;
    }
    return k_days[month - 1];
}

bool fields_in_range(const DateTimeFields& f) {
    return f.month >= 1 && f.month <= 12 && f.day >= 1 && f.day <= days_in_month(f.year, f.month) &&
           f.hour <= 23 && f.minute <= 59 && f.second <= 60;
}

// "+hh:mm" or "-hh:mm" with at most 23:59; `hour_digits_least` is 1 for the library format.
std::optional<int> read_numeric_offset(Scanner& in, std::size_t hour_digits_least) {
    int sign = 0;
    if (in.accept('+')) {
        sign = 1;
    } else if (in.accept('-')) {
        sign = -1;
    } else {
        return std::nullopt;
    }
    const auto hours = in.digits(hour_digits_least, 2);
    if (!hours || !in.accept(':')) {
        return std::nullopt;
    }
    const auto minutes = in.digits(2, 2);
    if (!minutes || *hours > 23 || *minutes > 59) {
        return std::nullopt;
    }
    return sign * (*hours * 60 + *minutes);
}

// "year-month-day", one of `separators`, "hour:minute:second". Fixed-width fields have four digits
// of year and two of each other field; otherwise the year takes one to four and the others one or two.
std::optional<DateTimeFields> read_date_and_time(Scanner& in, bool fixed_width, std::string_view separators) {
    const std::size_t year_least = fixed_width ? 4 : 1;
    const std::size_t field_least = fixed_width ? 2 : 1;
    const auto year = in.digits(year_least, 4);
    if (!year || !in.accept('-')) {
        return std::nullopt;
    }
    const auto month = in.digits(field_least, 2);
    if (!month || !in.accept('-')) {
        return std::nullopt;
    }
    const auto day = in.digits(field_least, 2);
    if (!day || !in.accept_any(separators)) {
        return std::nullopt;
    }
    const auto hour = in.digits(field_least, 2);
    if (!hour || !in.accept(':')) {
        return std::nullopt;
    }
    const auto minute = in.digits(field_least, 2);
    if (!minute || !in.accept(':')) {
        return std::nullopt;
    }
    const auto second = in.digits(field_least, 2);
    if (!second) {
        return std::nullopt;
    }
    DateTimeFields f;
    f.year = *year;
    f.month = *month;
    f.day = *day;
    f.hour = *hour;
    f.minute = *minute;
    f.second = *second;
    return f;
}

}  // namespace

std::optional<DateTimeFields> read_rfc3339(std::string_view text) {
    Scanner in(text);
    auto f = read_date_and_time(in, true, "Tt ");
    if (!f) {
        return std::nullopt;
    }
    if (in.accept('.')) {
        const auto fraction = in.fraction();
        if (!fraction) {
            return std::nullopt;
        }
        f->nanosecond = *fraction;
    }
    if (in.accept_any("Zz")) {
        f->offset_minutes = 0;
    } else {
        const auto offset = read_numeric_offset(in, 2);
        if (!offset) {
            return std::nullopt;
        }
        f->offset_minutes = *offset;
    }
    if (!in.at_end() || !fields_in_range(*f)) {
        return std::nullopt;
    }
    return f;
}

// The date-time library's "%Y-%m-%dT%H:%M:%S%:z": the fields may be written with fewer digits
// (up to four for the year, up to two for the others), the separator is "T" and the offset numeric.

std::optional<DateTimeFields> read_library_datetime(std::string_view text) {
    Scanner in(text);
    auto f = read_date_and_time(in, false, "T");
    if (!f) {
        return std::nullopt;
    }
    const auto offset = read_numeric_offset(in, 1);
    if (!offset || !in.at_end()) {
        return std::nullopt;
    }
    f->offset_minutes = *offset;
    if (!fields_in_range(*f)) {
        return std::nullopt;
    }
    return f;
}

std::string write_rfc3339(const DateTimeFields& f) {
    std::string out = fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}", f.year, f.month, f.day, f.hour,
                                  f.minute, f.second);
    if (f.nanosecond != 0) {
        if (f.nanosecond % 1'000'000 == 0) {
            out += fmt::format(".{:03}", f.nanosecond / 1'000'000);
        } else if (f.nanosecond % 1'000 == 0) {
            out += fmt::format(".{:06}", f.nanosecond / 1'000);
        } else {
            out += fmt::format(".{:09}", f.nanosecond);
        }
    }
    const int magnitude = f.offset_minutes < 0 ? -f.offset_minutes : f.offset_minutes;
    out += fmt::format("{}{:02}:{:02}", f.offset_minutes < 0 ? '-' : '+', magnitude / 60, magnitude % 60);
    return out;
}

std::optional<std::string> standard_datetime(std::string_view text) {
    constexpr int k_leap_second = 60;
    if (const auto fields = read_rfc3339(text)) {
        if (fields->second == k_leap_second) {
            return std::nullopt;
        }
        // Fixed-width up to the seconds: only the separator and a lower-case zone differ.
        std::string out(text);
        out[k_separator_at] = 'T';
        if (out.back() == 'z') {
            out.back() = 'Z';
        }
        return out;
    }
    const auto fields = read_library_datetime(text);
    if (!fields || fields->second == k_leap_second) {
        return std::nullopt;
    }
    // This form has no fraction; its offset keeps its sign as written, "-0:00" included.
    const std::size_t sign_at = text.find_last_of("+-");
    const std::string_view zone = text.substr(sign_at);
    std::string out = write_rfc3339(*fields).substr(0, k_zone_at);
    out += zone.front();
    if (zone.size() == k_short_zone_size) {
        out += '0';
    }
    out += zone.substr(1);
    return out;
}

}  // namespace dovrelle

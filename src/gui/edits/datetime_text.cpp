#include "gui/edits/datetime_text.hpp"

#include <fmt/format.h>

#include <cstdint>
#include <vector>

#include "core/rfc3339.hpp"
#include "core/text.hpp"

namespace dovrelle {

namespace {

// The fraction is printed only when it is not zero, with the fewest of 3, 6 or 9 digits that show it
// exactly, as the date-time library writes RFC 3339.
[[nodiscard]] std::string fraction_text(std::int64_t nanoseconds) {
    if (nanoseconds == 0) {
        return {};
    }
    if (nanoseconds % 1'000'000 == 0) {
        return fmt::format(".{:03}", nanoseconds / 1'000'000);
    }
    if (nanoseconds % 1'000 == 0) {
        return fmt::format(".{:06}", nanoseconds / 1'000);
    }
    return fmt::format(".{:09}", nanoseconds);
}

}  // namespace

bool is_rfc3339(std::string_view text) { return read_rfc3339(text).has_value(); }

bool has_date_shape(std::string_view text) {
    if (text.size() < 19) {
        return false;
    }
    // Positions count characters, not bytes, so a text with multi-byte characters is read by character.
    const std::vector<char32_t> chars = utf8_to_scalars(text);
    if (chars.size() < 17) {
        return false;
    }
    return chars[4] == U'-' && chars[7] == U'-' && (chars[10] == U'T' || chars[10] == U' ') &&
           chars[13] == U':' && chars[16] == U':';
}

bool looks_like_datetime(std::string_view text) {
    if (text.size() < 16) {
        return false;
    }
    if (is_rfc3339(text)) {
        return true;
    }
    if (text.size() < 19) {
        return false;
    }
    return has_date_shape(text);
}

std::string datetime_now_text(std::string_view template_text, UtcTime now) {
    const auto day = std::chrono::floor<std::chrono::days>(now);
    const std::chrono::year_month_day date{day};
    const std::chrono::hh_mm_ss time{std::chrono::floor<std::chrono::nanoseconds>(now - day)};
    const std::string date_part =
        fmt::format("{:04}-{:02}-{:02}", static_cast<int>(date.year()), static_cast<unsigned>(date.month()),
                    static_cast<unsigned>(date.day()));
    const std::string time_part = fmt::format("{:02}:{:02}:{:02}", time.hours().count(),
                                              time.minutes().count(), time.seconds().count());

    if (is_rfc3339(template_text)) {
        if (template_text.find('.') != std::string_view::npos) {
            return date_part + "T" + time_part + fraction_text(time.subseconds().count()) + "+00:00";
        }
        if (template_text.back() == 'Z') {
            return date_part + "T" + time_part + "Z";
        }
        return date_part + "T" + time_part + "+00:00";
    }
    if (has_date_shape(template_text)) {
        // The moment is UTC, and a date-time is saved only with its zone: a zone-less "now" would be
        // refused by the save, and read as local time by other programs.
        const char* separator = template_text.find('T') != std::string_view::npos ? "T" : " ";
        return date_part + separator + time_part + "Z";
    }
    return date_part + "T" + time_part + "+00:00";
}

}  // namespace dovrelle

#include <cstdint>
#include <limits>
#include <optional>

#include "compare/similarity/date_instant.hpp"
#include "compare/similarity/similarity_rules.hpp"
#include "core/text.hpp"

namespace dovrelle {

namespace {

std::optional<Instant> read_side(std::string_view text) {
    if (trim_unicode_whitespace(text).empty()) {
        return std::nullopt;
    }
    return read_date_instant(text);
}

}  // namespace

bool dates_within_hours(std::string_view left, std::string_view right, std::int64_t hours) {
    const auto left_instant = read_side(left);
    const auto right_instant = read_side(right);
    if (!left_instant || !right_instant) {
        return false;
    }
    if (hours < 0) {
        return false;
    }

    const SignedSpan span = difference(*left_instant, *right_instant);
    const std::int64_t whole = span.seconds < 0 ? -span.seconds : span.seconds;
    const bool has_fraction = span.nanoseconds != 0;
    // Every readable pair lies less than 10000 years apart, so a limit past the 64-bit range holds all.
    if (hours > std::numeric_limits<std::int64_t>::max() / 3600) {
        return true;
    }
    const std::int64_t limit = hours * 3600;
    return whole < limit || (whole == limit && !has_fraction);
}

}  // namespace dovrelle

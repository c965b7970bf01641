#include "core/value_checks.hpp"

#include <fmt/format.h>

#include <array>
#include <cstdint>
#include <limits>

#include "core/rfc3339.hpp"
#include "core/value_text.hpp"

namespace dovrelle {

namespace {

// The range of a whole-number type; unsigned maxima above the 64-bit signed range are held as
// magnitudes.
struct WholeRange {
    std::string_view type;
    std::int64_t min;
    std::uint64_t max;
};

constexpr std::array<WholeRange, 10> k_whole_ranges{{
    {"i1", -128, 127},
    {"i2", -32'768, 32'767},
    {"i4", std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()},
    {"int", std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()},
    {"i8", std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max()},
    {"ui1", 0, 255},
    {"ui2", 0, 65'535},
    {"ui4", 0, std::numeric_limits<std::uint32_t>::max()},
    {"uint", 0, std::numeric_limits<std::uint32_t>::max()},
    {"ui8", 0, std::numeric_limits<std::uint64_t>::max()},
}};

[[nodiscard]] const WholeRange* whole_range(std::string_view vt_type) {
    for (const WholeRange& range : k_whole_ranges) {
        if (range.type == vt_type) {
            return &range;
        }
    }
    return nullptr;
}

[[nodiscard]] std::string quoted(std::string_view text) { return fmt::format("{:?}", text); }

[[nodiscard]] std::string not_whole(std::string_view text) { return quoted(text) + " is not a whole number"; }

[[nodiscard]] std::string not_between(std::string_view text, std::int64_t min, std::uint64_t max) {
    return fmt::format("{} is not between {} and {}", quoted(text), min, max);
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

[[nodiscard]] std::optional<std::string> whole_problem(std::string_view text, std::int64_t min,
                                                       std::uint64_t max) {
    const auto whole = read_whole(text);
    if (!whole) {
        return not_whole(text);
    }
    if (!within(*whole, min, max)) {
        return not_between(text, min, max);
    }
    return std::nullopt;
}

[[nodiscard]] bool skip_digits(std::string_view& text) {
    std::size_t count = 0;
    while (count < text.size() && text[count] >= '0' && text[count] <= '9') {
        ++count;
    }
    text.remove_prefix(count);
    return count > 0;
}

// A decimal number: optional sign, digits with an optional fraction (at least one digit in all),
// then, where allowed, an exponent; floating-point types also take INF, -INF and NaN.
[[nodiscard]] bool is_number(std::string_view text, bool floating) {
    if (floating && (text == "INF" || text == "-INF" || text == "+INF" || text == "NaN")) {
        return true;
    }
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        text.remove_prefix(1);
    }
    bool digits = skip_digits(text);
    if (!text.empty() && text.front() == '.') {
        text.remove_prefix(1);
        digits = skip_digits(text) || digits;
    }
    if (!digits) {
        return false;
    }
    if (floating && !text.empty() && (text.front() == 'e' || text.front() == 'E')) {
        text.remove_prefix(1);
        if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
            text.remove_prefix(1);
        }
        if (!skip_digits(text)) {
            return false;
        }
    }
    return text.empty();
}

}  // namespace

bool is_decimal_number(std::string_view text) { return is_number(text, false); }

std::optional<std::string> fixed_value_problem(const FixedField& field, std::string_view text) {
    switch (field.kind) {
        case FieldKind::Text:
            return std::nullopt;
        case FieldKind::Boolean:
            if (parse_bool_text(text)) {
                return std::nullopt;
            }
            return quoted(text) + " is not true or false";
        case FieldKind::Integer: {
            const auto value = parse_int32_text(text);
            if (!value) {
                const auto whole = read_whole(text);
                return whole ? not_between(text, 0, static_cast<std::uint64_t>(field.limit))
                             : not_whole(text);
            }
            if (field.limit > 0 && (*value < 0 || *value > field.limit)) {
                return not_between(text, 0, static_cast<std::uint64_t>(field.limit));
            }
            return std::nullopt;
        }
    }
    return std::nullopt;
}

CustomTypeKind custom_type_kind(std::string_view vt_type) {
    if (whole_range(vt_type) != nullptr) {
        return CustomTypeKind::Whole;
    }
    if (vt_type == "bool") {
        return CustomTypeKind::Boolean;
    }
    if (vt_type == "r4" || vt_type == "r8" || vt_type == "decimal") {
        return CustomTypeKind::Number;
    }
    if (vt_type == "filetime" || vt_type == "date") {
        return CustomTypeKind::DateTime;
    }
    return CustomTypeKind::Text;
}

std::optional<std::string> custom_value_problem(std::string_view vt_type, std::string_view text) {
    switch (custom_type_kind(vt_type)) {
        case CustomTypeKind::Text:
            return std::nullopt;
        case CustomTypeKind::Whole: {
            const WholeRange* range = whole_range(vt_type);
            return whole_problem(text, range->min, range->max);
        }
        case CustomTypeKind::Boolean:
            if (text == "true" || text == "false" || text == "1" || text == "0") {
                return std::nullopt;
            }
            return quoted(text) + " is not true, false, 1 or 0";
        case CustomTypeKind::Number:
            if (is_number(text, vt_type != "decimal")) {
                return std::nullopt;
            }
            return quoted(text) + " is not a number";
        case CustomTypeKind::DateTime:
            if (read_rfc3339(text)) {
                return std::nullopt;
            }
            return quoted(text) + " is not an RFC 3339 date-time";
    }
    return std::nullopt;
}

}  // namespace dovrelle

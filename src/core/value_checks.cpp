#include "core/value_checks.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>

#include "core/number_checks.hpp"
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

[[nodiscard]] bool is_hex_digit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// Each "x" of the pattern stands for one hex digit; every other character for itself.
[[nodiscard]] bool matches_hex_pattern(std::string_view text, std::string_view pattern) {
    return text.size() == pattern.size() && std::ranges::equal(text, pattern, [](char c, char p) {
               return p == 'x' ? is_hex_digit(c) : c == p;
           });
}

constexpr std::string_view k_guid_pattern = "{xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx}";

[[nodiscard]] bool is_error_code(std::string_view text) {
    return text.starts_with("0x") && matches_hex_pattern(text.substr(2), "xxxxxxxx");
}

[[nodiscard]] bool is_date_field(const FixedField& field) {
    return field.member == FieldMember(&CoreProperties::created) ||
           field.member == FieldMember(&CoreProperties::modified);
}

// A date-time is stored only in its standard form: one the reader takes in another form is
// rewritten before it gets here (fixed_stored_text, custom_stored_text).
[[nodiscard]] std::optional<std::string> datetime_problem(std::string_view text) {
    if (const auto standard = standard_datetime(text)) {
        if (*standard == text) {
            return std::nullopt;
        }
        return fmt::format("{} is not in the stored form {}", quoted(text), *standard);
    }
    if (read_rfc3339(text) || read_library_datetime(text)) {
        return quoted(text) + " names a leap second, which the file cannot hold";
    }
    return quoted(text) + " is not an RFC 3339 date-time";
}

}  // namespace

std::optional<std::string> fixed_value_problem(const FixedField& field, std::string_view text) {
    switch (field.kind) {
        case FieldKind::Text:
            if (is_date_field(field) && !text.empty()) {
                return datetime_problem(text);
            }
            return std::nullopt;
        case FieldKind::Boolean:
            if (parse_bool_text(text)) {
                return std::nullopt;
            }
            return quoted(text) + " is not true or false";
        case FieldKind::Integer:
            // Without a limit any 32-bit value fits; every limit lies within 32 bits.
            if (field.limit == 0 && parse_int32_text(text)) {
                return std::nullopt;
            }
            return whole_problem(text, 0, static_cast<std::uint64_t>(field.limit));
    }
    return std::nullopt;
}

std::string fixed_stored_text(const FixedField& field, std::string_view text) {
    if (is_date_field(field)) {
        return standard_datetime(text).value_or(std::string(text));
    }
    return std::string(text);
}

CustomTypeKind custom_type_kind(std::string_view vt_type) {
    if (whole_range(vt_type) != nullptr) {
        return CustomTypeKind::Whole;
    }
    struct Named {
        std::string_view type;
        CustomTypeKind kind;
    };
    // An empty type: the property had no value element, and a text edit gives it the default one.
    constexpr std::array<Named, 12> k_kinds{{
        {"", CustomTypeKind::Text},
        {"lpwstr", CustomTypeKind::Text},
        {"lpstr", CustomTypeKind::Text},
        {"bstr", CustomTypeKind::Text},
        {"bool", CustomTypeKind::Boolean},
        {"r4", CustomTypeKind::Number},
        {"r8", CustomTypeKind::Number},
        {"decimal", CustomTypeKind::Number},
        {"cy", CustomTypeKind::Currency},
        {"filetime", CustomTypeKind::DateTime},
        {"date", CustomTypeKind::DateTime},
        {"clsid", CustomTypeKind::Guid},
    }};
    for (const Named& named : k_kinds) {
        if (named.type == vt_type) {
            return named.kind;
        }
    }
    return vt_type == "error" ? CustomTypeKind::ErrorCode : CustomTypeKind::Unknown;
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
            return number_problem(vt_type, text);
        case CustomTypeKind::Currency:
            return currency_problem(text);
        case CustomTypeKind::DateTime:
            return datetime_problem(text);
        case CustomTypeKind::Guid:
            if (matches_hex_pattern(text, k_guid_pattern)) {
                return std::nullopt;
            }
            return quoted(text) + " is not a GUID in braces such as {00020906-0000-0000-C000-000000000046}";
        case CustomTypeKind::ErrorCode:
            if (is_error_code(text)) {
                return std::nullopt;
            }
            return quoted(text) + " is not a 32-bit code in hex such as 0x80004005";
        case CustomTypeKind::Unknown:
            return fmt::format("values of type {} cannot be edited", vt_type);
    }
    return std::nullopt;
}

std::string custom_stored_text(std::string_view vt_type, std::string_view text) {
    switch (custom_type_kind(vt_type)) {
        case CustomTypeKind::DateTime:
            return standard_datetime(text).value_or(std::string(text));
        case CustomTypeKind::Currency:
            // The type's schema takes exactly four places.
            return standard_currency(text).value_or(std::string(text));
        case CustomTypeKind::Guid: {
            // The type's schema takes upper-case hex digits only.
            std::string out(text);
            if (matches_hex_pattern(out, k_guid_pattern)) {
                std::ranges::transform(out, out.begin(), [](char c) {
                    return c >= 'a' && c <= 'f' ? static_cast<char>(c - 'a' + 'A') : c;
                });
            }
            return out;
        }
        default:
            return std::string(text);
    }
}

}  // namespace dovrelle

// Whether a text can stand as the value of a field or of a typed custom property, and if not, why.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/fixed_fields.hpp"

namespace dovrelle {

// Why the text is not a value the field keeps once loaded (a whole number within 0 and the field's
// limit, true or false for a flag), e.g. "\"2a\" is not a whole number"; nothing when it is one.
// Any text fits a text field.
[[nodiscard]] std::optional<std::string> fixed_value_problem(const FixedField& field, std::string_view text);

// A decimal number: an optional sign, digits with an optional fraction (at least one digit in
// all), no exponent, as "-5", "+3.5" or ".5".
[[nodiscard]] bool is_decimal_number(std::string_view text);

// What a custom property type named by a vt: local name holds; Text for every type that takes any text.
enum class CustomTypeKind { Text, Whole, Number, Boolean, DateTime };
[[nodiscard]] CustomTypeKind custom_type_kind(std::string_view vt_type);

// Why the text does not fit the custom property type named by a vt: local name: a whole number in
// the type's range (i1..i8, int, ui1..ui8, uint), true/false/1/0 (bool), a number (r4, r8,
// decimal), an RFC 3339 date-time (filetime, date); nothing when it fits. Any other type takes any text.
[[nodiscard]] std::optional<std::string> custom_value_problem(std::string_view vt_type,
                                                              std::string_view text);

}  // namespace dovrelle

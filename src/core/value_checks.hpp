// Whether a text can stand as the value of a field or of a typed custom property, and if not, why.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/fixed_fields.hpp"

namespace dovrelle {

// Why the text is not a value the field keeps once loaded (a whole number within 0 and the field's
// limit, true or false for a flag, a date-time in its stored form for the two dates), e.g.
// "\"2a\" is not a whole number"; nothing when it is one. Any text fits a text field, and the empty
// text a date, which it empties.
[[nodiscard]] std::optional<std::string> fixed_value_problem(const FixedField& field, std::string_view text);

// The text in the form the field stores it: a date-time the date reader takes in its standard form
// (standard_datetime); any other text as it is.
[[nodiscard]] std::string fixed_stored_text(const FixedField& field, std::string_view text);

// A decimal number: an optional sign, digits with an optional fraction (at least one digit in
// all), no exponent, as "-5", "+3.5" or ".5".
[[nodiscard]] bool is_decimal_number(std::string_view text);

// What a custom property type named by a vt: local name holds: Text for the string types (and for
// a property with no type), Unknown for every type whose values cannot be edited.
enum class CustomTypeKind { Text, Whole, Number, Currency, Boolean, DateTime, Guid, ErrorCode, Unknown };
[[nodiscard]] CustomTypeKind custom_type_kind(std::string_view vt_type);

// Why the text does not fit the custom property type named by a vt: local name: a whole number in
// the type's range (i1..i8, int, ui1..ui8, uint), true/false/1/0 (bool), a finite number in the
// type's range (r4, r8, decimal), a decimal amount of at most four places in the 64-bit currency
// range (cy), a date-time in its stored form (filetime, date), a GUID in braces (clsid), "0x" and
// eight hex digits (error); nothing when it fits. The string types take any text, the Unknown ones none.
[[nodiscard]] std::optional<std::string> custom_value_problem(std::string_view vt_type,
                                                              std::string_view text);

// The text in the form the type stores it: a date-time the date reader takes in its standard form,
// a currency amount with exactly four places, a GUID in upper case; any other text as it is.
[[nodiscard]] std::string custom_stored_text(std::string_view vt_type, std::string_view text);

}  // namespace dovrelle

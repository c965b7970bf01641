// The fixed fields of the core and app parts: key, group, kind and where each lives in the records.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "core/document.hpp"

namespace dovrelle {

// The part a fixed field belongs to.
enum class FieldGroup { Core, App };

// How a fixed field's value is written as text.
enum class FieldKind { Text, Integer, Boolean };

// Where a fixed field lives inside CoreProperties or AppProperties.
using FieldMember =
    std::variant<std::optional<std::string> CoreProperties::*, std::optional<std::int32_t> CoreProperties::*,
                 std::optional<std::string> AppProperties::*, std::optional<std::int32_t> AppProperties::*,
                 std::optional<bool> AppProperties::*>;

// One of the six core and fifteen app fields.
struct FixedField {
    std::string_view key;  // "core.title", "app.pages", ...
    FieldGroup group;
    FieldKind kind;
    FieldMember member;
    // Integers only: the largest value a loaded document keeps (0 is the smallest); 0 for no limit.
    std::int32_t limit = 0;
};

// Every fixed field, core first, each group in the order of its record's members.
[[nodiscard]] std::span<const FixedField> fixed_fields();

// The field of a key, or nothing when the key names no fixed field.
[[nodiscard]] const FixedField* find_fixed_field(std::string_view key);

// The field's value as text ("true"/"false" for flags, decimal for integers); nothing when absent.
[[nodiscard]] std::optional<std::string> fixed_field_text(const DocumentMetadata& document,
                                                          const FixedField& field);

// Sets the field from a text of its kind; false (the record unchanged) when the text does not parse.
[[nodiscard]] bool set_fixed_field(CoreProperties& core, AppProperties& app, const FixedField& field,
                                   std::string_view text);

// Makes the field absent in the record.
void clear_fixed_field(CoreProperties& core, AppProperties& app, const FixedField& field);

}  // namespace dovrelle

// The labels of the editor's property rows, by field key.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace dovrelle {

// One editable row of a fixed field: its label and its field key.
struct PropertyRow {
    std::string_view label;
    std::string_view key;
};

// Every editable row of a fixed field: the core rows, then the application rows, each in the order
// its section shows them. The security value and the flags have none.
[[nodiscard]] std::span<const PropertyRow> property_rows();
// The core rows, in the order the section shows them.
[[nodiscard]] std::span<const PropertyRow> core_property_rows();
// The editable application rows, in the order the section shows them.
[[nodiscard]] std::span<const PropertyRow> app_property_rows();
// The row of a fixed field's key, or nothing when the editor has none for it.
[[nodiscard]] const PropertyRow* find_property_row(std::string_view key);

// The label a key's row shows: the fixed row's label or the property name of a "custom." key; any
// other key is its own label.
[[nodiscard]] std::string row_label(std::string_view key);

}  // namespace dovrelle

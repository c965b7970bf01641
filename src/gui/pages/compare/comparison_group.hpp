// One framed section of a document column: the title and a grid row per compared field.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "compare/model/compare_state.hpp"
#include "gui/app/editor_app.hpp"

namespace dovrelle {

// The framed section; reads the row filter from the live state (All without one).
void comparison_group(const EditorApp& app, std::string_view title, const std::vector<FieldComparison>& rows,
                      CompareSide side);
// The title line, then the grid of the rows that pass the filter.
void comparison_group_grid(std::string_view title, CompareSide side, const std::vector<FieldComparison>& rows,
                           CompareFilter filter);
// The title in size 15, bold, and a separator beside it.
void comparison_group_title(std::string_view title);
// One grid row per record that passes the filter.
void comparison_rows(const std::vector<FieldComparison>& rows, CompareFilter filter, CompareSide side);
// One grid row: the label cell and the value cell. The value field is recorded under the label.
void compare_row(std::string_view label, const std::string& value, bool same,
                 const std::optional<std::string>& hover);
// The label cell, with "✓" for a same field.
void compare_row_label(std::string_view label, bool same);
// The read-only value field with its outline, the badge for a same field, and the hover text.
void compare_value_cell(std::string_view label, const std::string& value, bool same,
                        const std::optional<std::string>& hover);
// The small green "相同" badge, centred on a line at the given height (screen coordinates).
void same_badge(float centre_y);

}  // namespace dovrelle

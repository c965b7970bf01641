// The summary above the two document columns: the figures of the result and the row filter.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "compare/model/compare_state.hpp"
#include "gui/app/editor_app.hpp"
#include "gui/pages/compare/compare_texts.hpp"

namespace dovrelle {

// Makes the content at least `width` wide, then draws compare_summary_row.
void compare_summary_frame(float width, const std::optional<ComparisonResult>& result, CompareFilter filter,
                           EditorApp& app);
// The summary line (only with a result), 16 points of space, then the filter line.
void compare_summary_row(const std::optional<ComparisonResult>& result, CompareFilter filter, EditorApp& app);
// The summary texts in one row.
void compare_summary_text(const SummaryNumbers& numbers);
// "筛选：" and the three filter buttons; a click writes the live filter.
void compare_filter_buttons(CompareFilter filter, EditorApp& app);

}  // namespace dovrelle

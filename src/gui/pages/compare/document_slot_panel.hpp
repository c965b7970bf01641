// One document column of the comparison page: file name, side buttons, then error, lists or drop area.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "compare/model/compare_state.hpp"
#include "gui/app/editor_app.hpp"

namespace dovrelle {

// The side's slot of a state.
[[nodiscard]] const DocumentSlot& slot_of(const CompareState& state, CompareSide side);
// The name a slot shows for its path: the last component as text; none when the path has none.
[[nodiscard]] std::optional<std::string> slot_display_name(const std::filesystem::path& path);

// The whole panel of one side, drawn from the snapshot into the current (column) window.
void document_slot_panel(std::string_view side_title, const DocumentSlot& slot, EditorApp& app,
                         CompareSide side, const CompareState& snapshot);
// The side's title and the file name with its full-path tooltip.
void slot_file_name(std::string_view side_title, const DocumentSlot& slot);
// "打开新文件" and "× 清空"; both write the live state.
void slot_buttons(EditorApp& app, CompareSide side);
// "错误: " and the error text.
void slot_error_label(std::string_view error);
// The hint, or the three comparison groups and "修改meta值".
void slot_property_list(const CompareState& snapshot, EditorApp& app, CompareSide side);
// The hint centred in the list area.
void compare_hint_label(std::string_view hint);
// "修改meta值": a click stores a copy of the slot's path as the chosen path.
void edit_this_file_button(std::optional<std::filesystem::path>& chosen_path,
                           const std::filesystem::path& slot_path);

}  // namespace dovrelle

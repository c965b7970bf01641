// Switching between the editor and the comparison page, and loading a file into either.
#pragma once

#include <filesystem>

#include "compare/model/compare_state.hpp"
#include "core/error.hpp"
#include "gui/app/editor_app.hpp"

namespace dovrelle {

// Enters comparison mode (no-op when already in it); the open document goes to the left side,
// and an open save confirmation closes.
void enter_compare_mode(EditorApp& app);
// Leaves comparison mode; the editor shows again what it held, and an open save confirmation closes.
void exit_compare_mode(EditorApp& app);
// Loads a path into the editor, or in comparison mode into the active side.
[[nodiscard]] Result<void> load_path(EditorApp& app, const std::filesystem::path& path);
// "修改meta值": the file goes to the editor. With unsaved edits, the editor's own file brings the
// editor back with them, and another file waits for the unsaved-changes dialog.
void edit_file_in_editor(EditorApp& app, const std::filesystem::path& path);
// Keeps the file for the unsaved-changes dialog, which loads it once confirmed: unsaved edits are
// not thrown away without a question.
void ask_before_leaving_edits(EditorApp& app, const std::filesystem::path& path);
// Leaves comparison mode and loads the file into the editor, replacing its document and edits.
void open_in_editor(EditorApp& app, const std::filesystem::path& path);
// Returns a comparison state to the empty state.
void reset(CompareState& state);

}  // namespace dovrelle

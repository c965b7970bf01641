#include "gui/app/compare_mode.hpp"

#include <system_error>

#include "core/load.hpp"
#include "core/text.hpp"
#include "gui/app/document_glyphs.hpp"
#include "gui/edits/active_edit.hpp"
#include "gui/file_ops/load_file.hpp"

namespace dovrelle {

namespace {

// Whether two paths name one file; their texts decide when either cannot be looked at.
[[nodiscard]] bool is_same_file(const std::filesystem::path& a, const std::filesystem::path& b) {
    std::error_code error;
    const bool same = std::filesystem::equivalent(a, b, error);
    return error ? a == b : same;
}

// The save confirmation does not block, and a save confirmed after a switch of mode would leave
// the comparison showing the file as it was: switching closes it.
void close_save_confirmation(EditorApp& app) { app.show_confirm_save = false; }

}  // namespace

void enter_compare_mode(EditorApp& app) {
    if (app.compare_state) {
        return;
    }
    release_active_edit();
    close_save_confirmation(app);
    auto state = std::make_unique<CompareState>();
    if (app.current_file && app.document) {
        state->left.path = *app.current_file;
        state->left.metadata = *app.document;
        state->active_side = CompareSide::Right;
    }
    app.compare_state = std::move(state);
    app.status_message = "进入比较模式";
}

void exit_compare_mode(EditorApp& app) {
    release_active_edit();
    close_save_confirmation(app);
    if (app.compare_state) {
        reset(*app.compare_state);
        app.compare_state.reset();
    }
    app.status_message = "已返回单文件模式";
}

void edit_file_in_editor(EditorApp& app, const std::filesystem::path& path) {
    if (app.modified_fields.empty()) {
        open_in_editor(app, path);
        return;
    }
    if (app.current_file && is_same_file(*app.current_file, path)) {
        exit_compare_mode(app);
        return;
    }
    ask_before_leaving_edits(app, path);
}

void ask_before_leaving_edits(EditorApp& app, const std::filesystem::path& path) {
    app.pending_edit_file = path;
    app.pending_close = false;
    app.show_unsaved_warning = true;
}

void open_in_editor(EditorApp& app, const std::filesystem::path& path) {
    exit_compare_mode(app);
    Result<void> loaded = load_file(path, editor_load_target(app));
    if (loaded) {
        app.status_message = "已加载文件进行编辑: " + path_display_text(path);
        request_loaded_glyphs(app);
    } else {
        app.error_message = "加载文件失败: " + loaded.error().text();
    }
}

void reset(CompareState& state) { state = CompareState{}; }

Result<void> load_path(EditorApp& app, const std::filesystem::path& path) {
    if (!app.compare_state) {
        return load_file(path, editor_load_target(app));
    }
    CompareState& state = *app.compare_state;
    DocumentSlot& slot = state.active_side == CompareSide::Left ? state.left : state.right;
    slot.error.reset();
    Result<DocumentMetadata> loaded = load_document(path);
    if (!loaded) {
        // The error belongs to the side: the editor's banner stays the editor's own.
        slot.error = "加载失败: " + loaded.error().text();
        app.status_message = "加载比较文件失败: " + path_display_text(path);
        return std::unexpected(std::move(loaded.error()));
    }
    slot.path = path;
    slot.metadata = std::move(*loaded);
    state.needs_compare = state.left.metadata.has_value() && state.right.metadata.has_value();
    if (!state.left.metadata) {
        state.active_side = CompareSide::Left;
    } else if (!state.right.metadata) {
        state.active_side = CompareSide::Right;
    } else {
        state.active_side = state.active_side == CompareSide::Left ? CompareSide::Right : CompareSide::Left;
    }
    app.status_message = "已加载比较文件: " + path_display_text(path);
    return {};
}

}  // namespace dovrelle

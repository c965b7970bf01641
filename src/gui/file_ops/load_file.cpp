#include "gui/file_ops/load_file.hpp"

#include "core/load.hpp"
#include "core/save.hpp"
#include "core/text.hpp"
#include "gui/edits/active_edit.hpp"

namespace dovrelle {

EditorLoadTarget editor_load_target(EditorApp& app) {
    return EditorLoadTarget{app.current_file,       app.current_file_id, app.document,
                            app.edit_buffers,       app.modified_fields, app.show_confirm_save,
                            app.show_save_complete, app.status_message,  app.error_message};
}

Result<void> load_file(const std::filesystem::path& path, EditorLoadTarget target) {
    const std::string shown = path_display_text(path);
    target.status_message = "Loading: " + shown;
    // What a later save checks the path against, so an edit never lands in a file planted there;
    // taken before the load, so a file swapped in during it is never taken for the loaded one.
    std::optional<LoadedFile> loaded_file = identify_file(path);
    Result<DocumentMetadata> loaded = load_document(path);
    if (!loaded) {
        target.status_message = "Failed to load: " + shown;
        return std::unexpected(std::move(loaded.error()));
    }
    release_active_edit();
    target.current_file = path;
    target.current_file_id = loaded_file;
    target.document = std::move(*loaded);
    target.edit_buffers.clear();
    target.modified_fields.clear();
    target.show_confirm_save = false;
    target.show_save_complete = false;
    target.status_message = "Loaded: " + shown;
    target.error_message.reset();
    return {};
}

void open_file_dialog(bool& open_file_requested, Platform& platform,
                      const std::function<void(const std::filesystem::path&)>& on_pick) {
    if (!open_file_requested) {
        return;
    }
    // Cleared before the dialog opens, so one request opens one dialog.
    open_file_requested = false;
    const FileFilter filter{"Word Documents", {"docx", "doc"}};
    std::optional<std::filesystem::path> picked = platform.open_file_dialog("Open DOCX File", filter);
    if (picked) {
        on_pick(*picked);
    }
}

}  // namespace dovrelle

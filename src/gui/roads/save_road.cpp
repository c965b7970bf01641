#include <fmt/format.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/save.hpp"
#include "gui/file_ops/load_file.hpp"
#include "gui/roads/roads.hpp"

namespace dovrelle {

void save_modified_fields(EditorApp& app) {
    if (!app.current_file || !app.document) {
        return;
    }
    // A text the file cannot hold would be dropped by the save or by the reload after it: nothing
    // is written, no backup is made, and every edit stays for the user to mend.
    const std::vector<std::string> refusals =
        save_refusals(app.modified_fields, app.edit_buffers, *app.document);
    if (!refusals.empty()) {
        app.error_message = fmt::format("Failed to save changes: {}", fmt::join(refusals, "; "));
        return;
    }
    // A copy: the reload replaces current_file.
    const std::filesystem::path path = *app.current_file;
    const PlannedUpdate planned = build_metadata_update(app.modified_fields, app.edit_buffers, *app.document);
    SaveOptions options;
    options.create_backup = true;
    options.verify = false;
    options.loaded_file = app.current_file_id;
    Result<void> saved = save_document(path, planned.update, options);
    if (!saved) {
        // Every edit stays, so the user can save again once the cause is gone.
        app.error_message = "Failed to save changes: " + saved.error().text();
        return;
    }
    Result<void> reloaded = load_file(path, editor_load_target(app));
    if (!reloaded) {
        app.error_message = "Saved, but reload had warnings: " + reloaded.error().text();
    }
    // Set after the reload, which closes the completion dialog as every load does. The count is
    // of the fields written, not of those left out (an emptied count).
    app.saved_field_count = planned.field_count;
    app.show_save_complete = true;
}

}  // namespace dovrelle

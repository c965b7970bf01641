#include <cstddef>
#include <filesystem>

#include "core/save.hpp"
#include "gui/file_ops/load_file.hpp"
#include "gui/roads/roads.hpp"

namespace dovrelle {

void save_modified_fields(EditorApp& app) {
    if (!app.current_file) {
        return;
    }
    // A copy: the reload replaces current_file.
    const std::filesystem::path path = *app.current_file;
    const std::size_t changed = app.modified_fields.size();
    const MetadataUpdate update = build_metadata_update(app.modified_fields, app.edit_buffers);
    SaveOptions options;
    options.create_backup = true;
    options.verify = false;
    Result<void> saved = save_document(path, update, options);
    if (!saved) {
        // Every edit stays, so the user can save again once the cause is gone.
        app.error_message = "Failed to save changes: " + saved.error().text();
        return;
    }
    Result<void> reloaded = load_file(path, editor_load_target(app));
    if (!reloaded) {
        app.error_message = "Saved, but reload had warnings: " + reloaded.error().text();
    }
    // Set after the reload, which closes the completion dialog as every load does.
    app.saved_field_count = changed;
    app.show_save_complete = true;
}

}  // namespace dovrelle

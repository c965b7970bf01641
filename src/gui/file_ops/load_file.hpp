// Bringing a document into the single-document editor: the load and the open dialog.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "core/document.hpp"
#include "core/error.hpp"
#include "gui/app/editor_app.hpp"
#include "gui/platform.hpp"

namespace dovrelle {

// The fields of EditorApp that a load reads and replaces.
struct EditorLoadTarget {
    std::optional<std::filesystem::path>& current_file;
    std::optional<LoadedFile>& current_file_id;
    std::optional<DocumentMetadata>& document;
    FieldTextMap& edit_buffers;
    FieldTextMap& modified_fields;
    bool& show_confirm_save;
    bool& show_save_complete;
    std::string& status_message;
    std::optional<std::string>& error_message;
};

// The load target made of the editor fields of the record.
[[nodiscard]] EditorLoadTarget editor_load_target(EditorApp& app);

// Reads the package into the editor: on success the document and path are replaced and every
// pending edit is dropped, the field with the cursor included; on failure nothing but the status
// line changes ("Failed to load: " and the path) and the load error is returned as the load entry
// gave it.
[[nodiscard]] Result<void> load_file(const std::filesystem::path& path, EditorLoadTarget target);

// Shows the native open dialog when a request is pending (clearing it first) and hands the
// chosen path to on_pick; cancelling changes nothing else.
void open_file_dialog(bool& open_file_requested, Platform& platform,
                      const std::function<void(const std::filesystem::path&)>& on_pick);

}  // namespace dovrelle

// The roads a confirmed dialog runs: save, clear all and random fill.
#pragma once

#include "core/update.hpp"
#include "gui/app/editor_app.hpp"

namespace dovrelle {

// Writes the modified fields into the current file, reloads it and opens the completion dialog.
void save_modified_fields(EditorApp& app);
// The update holding only the modified fields whose texts parse.
[[nodiscard]] MetadataUpdate build_metadata_update(const FieldTextMap& modified_fields,
                                                   const FieldTextMap& edit_buffers);
// Empties every edit buffer, recording each field with a document value as modified.
void clear_all_values(EditorApp& app);
// Fills the edit buffers with random values and records each changed field.
void apply_random_fill(EditorApp& app);

}  // namespace dovrelle

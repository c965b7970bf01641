// The roads a confirmed dialog runs: save, clear all and random fill.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "core/document.hpp"
#include "core/update.hpp"
#include "gui/app/editor_app.hpp"

namespace dovrelle {

// What a save of the edits writes, and how many fields.
struct PlannedUpdate {
    MetadataUpdate update;
    // The modified fields whose new value the update carries.
    std::size_t field_count = 0;
};

// Writes the modified fields into the current file, reloads it and opens the completion dialog;
// refuses to start, writing nothing, while a field holds a text it cannot take.
void save_modified_fields(EditorApp& app);
// The update holding the modified fields whose texts are values their field can take (the type
// of a custom property from the document).
[[nodiscard]] PlannedUpdate build_metadata_update(const FieldTextMap& modified_fields,
                                                  const FieldTextMap& edit_buffers,
                                                  const DocumentMetadata& document);
// Why a save may not start: "<row label>: <why>" for each modified field whose text is not empty
// and not a value it can take, in the order of the rows.
[[nodiscard]] std::vector<std::string> save_refusals(const FieldTextMap& modified_fields,
                                                     const FieldTextMap& edit_buffers,
                                                     const DocumentMetadata& document);
// Empties every edit buffer, recording each field with a document value as modified.
void clear_all_values(EditorApp& app);
// Fills the edit buffers with random values and records each changed field.
void apply_random_fill(EditorApp& app);

}  // namespace dovrelle

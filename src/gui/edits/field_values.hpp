// The field keys of the editor, their document values, and the rule that records an edit.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/document.hpp"
#include "gui/app/editor_app.hpp"

namespace dovrelle {

// The key of a custom property's field is this prefix and the property's name.
inline constexpr std::string_view k_custom_key_prefix = "custom.";

// Inserts the text form of every present keyed field of the document into the buffers.
void fill_edit_buffers(const DocumentMetadata& document, FieldTextMap& edit_buffers);
// The text form of the document's value for a key; nothing when absent or when the key names no field.
[[nodiscard]] std::optional<std::string> current_field_value(const DocumentMetadata& document,
                                                             std::string_view key);
// Stores the new text and keeps the key in modified_fields exactly while it differs from the loaded value.
void record_field_edit(FieldTextMap& edit_buffers, FieldTextMap& modified_fields, const std::string& key,
                       std::string new_text, const std::optional<std::string>& loaded_value);
// One (key, current document value) pair per key of the buffers, in the map's order.
[[nodiscard]] std::vector<std::pair<std::string, std::optional<std::string>>> collect_field_values(
    const FieldTextMap& edit_buffers, const DocumentMetadata& document);

}  // namespace dovrelle

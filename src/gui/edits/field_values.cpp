#include "gui/edits/field_values.hpp"

#include "core/fixed_fields.hpp"
#include "gui/sections/row_labels.hpp"

namespace dovrelle {

namespace {

// The field of a key the editor has a row for (the security value and the flags have none), or
// nothing.
[[nodiscard]] const FixedField* editable_field(std::string_view key) {
    return find_property_row(key) != nullptr ? find_fixed_field(key) : nullptr;
}

}  // namespace

void fill_edit_buffers(const DocumentMetadata& document, FieldTextMap& edit_buffers) {
    for (const PropertyRow& row : property_rows()) {
        if (std::optional<std::string> value = fixed_field_text(document, *find_fixed_field(row.key))) {
            edit_buffers[std::string(row.key)] = std::move(*value);
        }
    }
    for (const auto& [name, property] : document.custom) {
        edit_buffers[std::string(k_custom_key_prefix) + name] = custom_value_text(property.value);
    }
}

std::optional<std::string> current_field_value(const DocumentMetadata& document, std::string_view key) {
    if (const FixedField* field = editable_field(key)) {
        return fixed_field_text(document, *field);
    }
    if (key.starts_with(k_custom_key_prefix)) {
        const auto it = document.custom.find(std::string(key.substr(k_custom_key_prefix.size())));
        if (it != document.custom.end()) {
            return custom_value_text(it->second.value);
        }
    }
    return std::nullopt;
}

void record_field_edit(FieldTextMap& edit_buffers, FieldTextMap& modified_fields, const std::string& key,
                       std::string new_text, const std::optional<std::string>& loaded_value) {
    const std::string& loaded = loaded_value ? *loaded_value : std::string();
    // An absent document value counts as the empty text.
    if (new_text == loaded) {
        modified_fields.erase(key);
    } else {
        modified_fields[key] = loaded;
    }
    edit_buffers[key] = std::move(new_text);
}

std::vector<std::pair<std::string, std::optional<std::string>>> collect_field_values(
    const FieldTextMap& edit_buffers, const DocumentMetadata& document) {
    std::vector<std::pair<std::string, std::optional<std::string>>> values;
    values.reserve(edit_buffers.size());
    for (const auto& [key, text] : edit_buffers) {
        values.emplace_back(key, current_field_value(document, key));
    }
    return values;
}

}  // namespace dovrelle

#include "gui/edits/field_values.hpp"

#include <cstdint>

namespace dovrelle {

namespace {

constexpr std::string_view k_custom_prefix = "custom.";

[[nodiscard]] std::optional<std::string> number_text(const std::optional<std::int32_t>& value) {
    if (!value) {
        return std::nullopt;
    }
    return std::to_string(*value);
}

// The seventeen fixed keys with the text form of their fields, in fill order.
template <class Visit>
void for_each_fixed_field(const DocumentMetadata& document, Visit&& visit) {
    const CoreProperties& core = document.core;
    const AppProperties& app = document.app;
    visit("core.title", core.title);
    visit("core.creator", core.creator);
    visit("core.last_modified_by", core.last_modified_by);
    visit("core.revision", number_text(core.revision));
    visit("core.created", core.created);
    visit("core.modified", core.modified);
    visit("app.application", app.application);
    visit("app.app_version", app.app_version);
    visit("app.company", app.company);
    visit("app.template", app.template_);
    visit("app.pages", number_text(app.pages));
    visit("app.words", number_text(app.words));
    visit("app.characters", number_text(app.characters));
    visit("app.characters_with_spaces", number_text(app.characters_with_spaces));
    visit("app.lines", number_text(app.lines));
    visit("app.paragraphs", number_text(app.paragraphs));
    visit("app.total_time", number_text(app.total_time));
}

}  // namespace

void fill_edit_buffers(const DocumentMetadata& document, FieldTextMap& edit_buffers) {
    for_each_fixed_field(document, [&](std::string_view key, const std::optional<std::string>& value) {
        if (value) {
            edit_buffers[std::string(key)] = *value;
        }
    });
    for (const auto& [name, property] : document.custom) {
        edit_buffers[std::string(k_custom_prefix) + name] = custom_value_text(property.value);
    }
}

std::optional<std::string> current_field_value(const DocumentMetadata& document, std::string_view key) {
    std::optional<std::string> found;
    bool fixed = false;
    for_each_fixed_field(document, [&](std::string_view field_key, const std::optional<std::string>& value) {
        if (!fixed && field_key == key) {
            fixed = true;
            found = value;
        }
    });
    if (fixed) {
        return found;
    }
    if (key.starts_with(k_custom_prefix)) {
        const auto it = document.custom.find(std::string(key.substr(k_custom_prefix.size())));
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

std::vector<std::pair<std::string, std::optional<std::string>>> collect_field_values(const FieldTextMap& edit_buffers,
                                                                                      const DocumentMetadata& document) {
    std::vector<std::pair<std::string, std::optional<std::string>>> values;
    values.reserve(edit_buffers.size());
    for (const auto& [key, text] : edit_buffers) {
        values.emplace_back(key, current_field_value(document, key));
    }
    return values;
}

}  // namespace dovrelle

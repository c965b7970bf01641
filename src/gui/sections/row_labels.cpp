#include "gui/sections/row_labels.hpp"

#include <array>

#include "gui/edits/field_values.hpp"

namespace dovrelle {

namespace {

constexpr std::size_t k_core_row_count = 6;

constexpr std::array<PropertyRow, 17> k_rows{{
    {"Title", "core.title"},
    {"Creator", "core.creator"},
    {"Last Modified By", "core.last_modified_by"},
    {"Revision", "core.revision"},
    {"Created", "core.created"},
    {"Modified", "core.modified"},
    {"Application", "app.application"},
    {"Version", "app.app_version"},
    {"Company", "app.company"},
    {"Template", "app.template"},
    {"Pages", "app.pages"},
    {"Words", "app.words"},
    {"Characters", "app.characters"},
    {"Characters (with spaces)", "app.characters_with_spaces"},
    {"Lines", "app.lines"},
    {"Paragraphs", "app.paragraphs"},
    {"Total Time (min)", "app.total_time"},
}};

}  // namespace

std::span<const PropertyRow> property_rows() { return k_rows; }

std::span<const PropertyRow> core_property_rows() { return property_rows().first(k_core_row_count); }

std::span<const PropertyRow> app_property_rows() { return property_rows().subspan(k_core_row_count); }

const PropertyRow* find_property_row(std::string_view key) {
    for (const PropertyRow& row : k_rows) {
        if (row.key == key) {
            return &row;
        }
    }
    return nullptr;
}

std::string row_label(std::string_view key) {
    if (const PropertyRow* row = find_property_row(key)) {
        return std::string(row->label);
    }
    if (key.starts_with(k_custom_key_prefix)) {
        return std::string(key.substr(k_custom_key_prefix.size()));
    }
    return std::string(key);
}

}  // namespace dovrelle

#include "gui/sections/row_labels.hpp"

#include <array>

namespace dovrelle {

namespace {

constexpr std::array<PropertyRow, 6> k_core_rows{{
    {"Title", "core.title"},
    {"Creator", "core.creator"},
    {"Last Modified By", "core.last_modified_by"},
    {"Revision", "core.revision"},
    {"Created", "core.created"},
    {"Modified", "core.modified"},
}};

constexpr std::array<PropertyRow, 11> k_app_rows{{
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

constexpr std::string_view k_custom_prefix = "custom.";

}  // namespace

std::span<const PropertyRow> core_property_rows() { return k_core_rows; }

std::span<const PropertyRow> app_property_rows() { return k_app_rows; }

std::string row_label(std::string_view key) {
    for (const auto rows : {core_property_rows(), app_property_rows()}) {
        for (const PropertyRow& row : rows) {
            if (row.key == key) {
                return std::string(row.label);
            }
        }
    }
    if (key.starts_with(k_custom_prefix)) {
        return std::string(key.substr(k_custom_prefix.size()));
    }
    return std::string(key);
}

}  // namespace dovrelle

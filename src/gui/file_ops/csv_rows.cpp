#include "gui/file_ops/csv_rows.hpp"

#include "core/fixed_fields.hpp"
#include "core/text.hpp"
#include "gui/edits/field_values.hpp"
#include "gui/file_ops/csv_export.hpp"

namespace dovrelle {

std::vector<CsvRow> csv_rows(const DocumentMetadata& document) {
    std::vector<CsvRow> rows;
    rows.emplace_back("file_path", document.file_path);
    rows.emplace_back("format", document.format);
    for (const FixedField& field : fixed_fields()) {
        if (std::optional<std::string> value = fixed_field_text(document, field)) {
            rows.emplace_back(std::string(field.key), std::move(*value));
        }
    }
    for (const auto& [name, property] : document.custom) {
        rows.emplace_back(std::string(k_custom_key_prefix) + name, custom_value_text(property.value));
    }
    return rows;
}

std::string csv_file_text(const std::vector<CsvRow>& rows) {
    std::string text = "Key,Value\n";
    for (const auto& [key, value] : rows) {
        text += escape_csv_field(key);
        text += ',';
        text += escape_csv_field(value);
        text += '\n';
    }
    return text;
}

std::string csv_default_file_name(const std::optional<std::filesystem::path>& current_file) {
    std::string stem = "metadata";
    if (current_file) {
        const std::string name = current_file->filename().string();
        if (!name.empty() && name != "." && name != "..") {
            // The part from the last dot on goes, unless that dot opens the name (".profile").
            const std::size_t dot = name.rfind('.');
            std::string candidate = (dot == std::string::npos || dot == 0) ? name : name.substr(0, dot);
            if (is_valid_utf8(candidate)) {
                stem = std::move(candidate);
            }
        }
    }
    return stem + ".csv";
}

}  // namespace dovrelle

#include "gui/file_ops/csv_rows.hpp"

#include <cstdint>
#include <string_view>

#include "core/text.hpp"
#include "gui/file_ops/csv_export.hpp"

namespace dovrelle {

namespace {

void add_text(std::vector<CsvRow>& rows, std::string_view key, const std::optional<std::string>& value) {
    if (value) {
        rows.emplace_back(std::string(key), *value);
    }
}

void add_number(std::vector<CsvRow>& rows, std::string_view key, const std::optional<std::int32_t>& value) {
    if (value) {
        rows.emplace_back(std::string(key), std::to_string(*value));
    }
}

void add_boolean(std::vector<CsvRow>& rows, std::string_view key, const std::optional<bool>& value) {
    if (value) {
        rows.emplace_back(std::string(key), *value ? "true" : "false");
    }
}

}  // namespace

std::vector<CsvRow> csv_rows(const DocumentMetadata& document) {
    std::vector<CsvRow> rows;
    rows.emplace_back("file_path", document.file_path);
    rows.emplace_back("format", document.format);
    const CoreProperties& core = document.core;
    add_text(rows, "core.title", core.title);
    add_text(rows, "core.creator", core.creator);
    add_text(rows, "core.last_modified_by", core.last_modified_by);
    add_number(rows, "core.revision", core.revision);
    add_text(rows, "core.created", core.created);
    add_text(rows, "core.modified", core.modified);
    const AppProperties& app = document.app;
    add_text(rows, "app.application", app.application);
    add_text(rows, "app.app_version", app.app_version);
    add_text(rows, "app.company", app.company);
    add_text(rows, "app.template", app.template_);
    add_number(rows, "app.pages", app.pages);
    add_number(rows, "app.words", app.words);
    add_number(rows, "app.characters", app.characters);
    add_number(rows, "app.characters_with_spaces", app.characters_with_spaces);
    add_number(rows, "app.lines", app.lines);
    add_number(rows, "app.paragraphs", app.paragraphs);
    add_number(rows, "app.total_time", app.total_time);
    add_number(rows, "app.doc_security", app.doc_security);
    add_boolean(rows, "app.links_up_to_date", app.links_up_to_date);
    add_boolean(rows, "app.scale_crop", app.scale_crop);
    add_boolean(rows, "app.shared_doc", app.shared_doc);
    for (const auto& [name, property] : document.custom) {
        rows.emplace_back("custom." + name, custom_value_text(property.value));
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

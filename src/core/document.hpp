// The in-memory record of one loaded .docx package: its core, app and custom properties.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace dovrelle {

// Properties of docProps/core.xml; absent = missing, blank or unusable in the file.
struct CoreProperties {
    std::optional<std::string> title;
    std::optional<std::string> creator;
    std::optional<std::string> last_modified_by;
    std::optional<std::int32_t> revision;
    std::optional<std::string> created;
    std::optional<std::string> modified;

    bool operator==(const CoreProperties&) const = default;
};

// Extended application properties of docProps/app.xml.
struct AppProperties {
    std::optional<std::string> application;
    std::optional<std::string> app_version;
    std::optional<std::string> company;
    std::optional<std::string> template_;
    std::optional<std::int32_t> pages;
    std::optional<std::int32_t> words;
    std::optional<std::int32_t> characters;
    std::optional<std::int32_t> characters_with_spaces;
    std::optional<std::int32_t> lines;
    std::optional<std::int32_t> paragraphs;
    std::optional<std::int32_t> total_time;
    std::optional<std::int32_t> doc_security;
    std::optional<bool> links_up_to_date;
    std::optional<bool> scale_crop;
    std::optional<bool> shared_doc;

    bool operator==(const AppProperties&) const = default;
};

// The value of one custom property: text, 64-bit integer or boolean (in this order).
using CustomValue = std::variant<std::string, std::int64_t, bool>;

// The text every reader shows, compares and exports for a custom value.
[[nodiscard]] std::string custom_value_text(const CustomValue& value);

// One custom property of docProps/custom.xml.
struct CustomProperty {
    CustomValue value;
    // Local name of the value element as read ("lpwstr", "i4", ...); empty when there was none.
    std::string vt_type;

    bool operator==(const CustomProperty&) const = default;
};

// One loaded document. Copies are deep; nothing is shared between records.
struct DocumentMetadata {
    std::string file_path;
    std::string format = "docx";
    CoreProperties core;
    AppProperties app;
    // Keyed by property name, iterated in byte order of the UTF-8 names.
    std::map<std::string, CustomProperty> custom;
    std::vector<std::string> warnings;

    bool operator==(const DocumentMetadata&) const = default;

    // Cleans the values in place after parsing (whitespace, ranges, date-times).
    void normalize();
};

}  // namespace dovrelle

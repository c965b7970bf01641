// Packages, edits and results for the comparison-page, drop and close tests.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "compare/model/comparison_records.hpp"
#include "gui/harness.hpp"
#include "support/docx_builder.hpp"
#include "support/temp_dir.hpp"

namespace dovrelle::test {

// A package in `dir` whose core part holds a title and, when given, an author.
inline std::filesystem::path write_titled_docx(const TempDir& dir, std::string_view name,
                                               std::string_view title, std::string_view creator = {}) {
    std::string elements = "<dc:title>" + std::string(title) + "</dc:title>";
    if (!creator.empty()) {
        elements += "<dc:creator>" + std::string(creator) + "</dc:creator>";
    }
    DocxParts parts;
    parts.core = core_xml(elements);
    const std::filesystem::path path = dir / name;
    docx_package(parts).write(path);
    return path;
}

// Answers the next open dialog with `path`, requests it and runs the frame that loads it.
inline void open_through_dialog(GuiHarness& gui, const std::filesystem::path& path) {
    gui.platform.open_answers.push_back(path);
    gui.app->open_file_requested = true;
    gui.frame();
}

// An unsaved edit of the title as typing leaves it: the new text, and the text before editing.
inline void edit_title(EditorApp& app, std::string_view before, std::string_view after) {
    app.edit_buffers["core.title"] = after;
    app.modified_fields["core.title"] = before;
}

// A record of the given status with both values (the left one only for OneSideMissing).
inline FieldComparison field_row(std::string key, std::string label, std::string left, std::string right,
                                 ComparisonStatus status) {
    FieldComparison row;
    row.key = std::move(key);
    row.label = std::move(label);
    row.left = std::move(left);
    if (status != ComparisonStatus::OneSideMissing) {
        row.right = std::move(right);
    }
    row.status = status;
    return row;
}

}  // namespace dovrelle::test

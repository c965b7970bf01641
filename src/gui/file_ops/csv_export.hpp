// Export of every property of the loaded document into a two-column CSV file.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "core/document.hpp"
#include "gui/platform.hpp"

namespace dovrelle {

// Asks for a target through the save dialog and writes the document's rows; reports through the
// status line or the error banner.
void export_csv(const std::optional<DocumentMetadata>& document,
                const std::optional<std::filesystem::path>& current_file,
                std::optional<std::string>& error_message, std::string& status_message, Platform& platform);

// The cell form of one key or value: a leading apostrophe when a spreadsheet would run it as a
// formula (it begins with "=", "+", "-", "@", a tab or a carriage return and is no plain number),
// quotes doubled, quoted when it holds a comma, quote, line feed or carriage return.
[[nodiscard]] std::string escape_csv_field(std::string_view text);

}  // namespace dovrelle

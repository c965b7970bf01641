// The rows of a CSV export, the file text made of them, and the name a save dialog proposes.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/document.hpp"

namespace dovrelle {

// One exported row: the key and the value text.
using CsvRow = std::pair<std::string, std::string>;

// Every present property of the document, in the export's fixed order, custom ones last by name.
[[nodiscard]] std::vector<CsvRow> csv_rows(const DocumentMetadata& document);
// The file text: the "Key,Value" header and one escaped line per row, each ending in a line feed.
[[nodiscard]] std::string csv_file_text(const std::vector<CsvRow>& rows);
// The stem of the current file followed by ".csv"; "metadata.csv" without a usable stem.
[[nodiscard]] std::string csv_default_file_name(const std::optional<std::filesystem::path>& current_file);

}  // namespace dovrelle

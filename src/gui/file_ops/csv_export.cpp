#include "gui/file_ops/csv_export.hpp"

namespace dovrelle {

// To be filled by the CSV-export engineer: writes nothing yet.
void export_csv(const std::optional<DocumentMetadata>& /*document*/,
                const std::optional<std::filesystem::path>& /*current_file*/,
                std::optional<std::string>& /*error_message*/, std::string& /*status_message*/,
                Platform& /*platform*/) {}

// To be filled by the CSV-export engineer: returns the text unchanged for now.
std::string escape_csv_field(std::string_view text) {
    return std::string(text);
}

}  // namespace dovrelle

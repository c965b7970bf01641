#include "gui/drag_drop/drop_acceptance.hpp"

#include "core/text.hpp"

namespace dovrelle {

std::optional<std::string> file_name_extension(const std::filesystem::path& path) {
    const std::string name = path.filename().native();
    if (name == "..") {
        return std::nullopt;
    }
    const std::string::size_type dot = name.rfind('.');
    // A leading dot names a hidden file (".docx"), not an extension.
    if (dot == std::string::npos || dot == 0) {
        return std::nullopt;
    }
    return name.substr(dot + 1);
}

bool is_acceptable_drop_path(const std::filesystem::path& path) {
    const std::optional<std::string> extension = file_name_extension(path);
    if (!extension || !is_valid_utf8(*extension)) {
        return false;
    }
    return *extension == "docx" || *extension == "doc";
}

}  // namespace dovrelle

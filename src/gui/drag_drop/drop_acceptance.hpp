// Which dragged files the window takes: Word documents by their extension.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace dovrelle {

// The text after the last dot of the file name; none without a dot or when the only dot leads.
[[nodiscard]] std::optional<std::string> file_name_extension(const std::filesystem::path& path);

// True when the extension is exactly "docx" or "doc" (case-sensitive, valid UTF-8 only).
[[nodiscard]] bool is_acceptable_drop_path(const std::filesystem::path& path);

}  // namespace dovrelle

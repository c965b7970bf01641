// Flushing files and folders to disk around the safe replace.
#pragma once

#include <filesystem>
#include <system_error>

namespace dovrelle {

// fsync of a folder, so a rename or a new file in it survives a crash; the errno on failure.
[[nodiscard]] std::error_code sync_folder(const std::filesystem::path& folder);

// The folder a file lives in, "." for a bare file name.
[[nodiscard]] std::filesystem::path folder_of(const std::filesystem::path& file);

}  // namespace dovrelle

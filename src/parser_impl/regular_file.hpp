// Opening a document or a backup's source by path without being held up by what the path names:
// a FIFO blocks an ordinary open until a writer comes, and a device gives bytes without end.
#pragma once

#include <expected>
#include <filesystem>
#include <system_error>

#include "core/unique_fd.hpp"

namespace dovrelle {

// The error of a path that names neither a regular file nor a folder (a FIFO, a device, a
// socket); its message is "not a regular file".
[[nodiscard]] std::error_code not_regular_file_error();

// A read-only descriptor of the regular file at `path` (symbolic links followed), blocking as
// usual once open. EISDIR for a folder, not_regular_file_error() for anything
// else that is not a regular file, or the system's error of the open.
[[nodiscard]] std::expected<UniqueFd, std::error_code> open_regular_file(const std::filesystem::path& path);

}  // namespace dovrelle

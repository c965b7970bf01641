// The backup copy made before a save.
#pragma once

#include <cstdint>
#include <expected>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

namespace dovrelle {

// The document's stem: its last component up to the last dot, or all of it when it has no dot
// or its only dot is the first character; as text, with U+FFFD for what is not valid Unicode.
[[nodiscard]] std::string backup_stem(const std::filesystem::path& document);

// Where the backup goes: beside the document as stem + "_backup_" + seconds + ".docx", or in
// `backup_dir` under the same name without extension; `attempt` > 1 adds "_<attempt>" before
// the extension, for when the first name is taken.
[[nodiscard]] std::filesystem::path backup_path(const std::filesystem::path& document,
                                                const std::optional<std::filesystem::path>& backup_dir,
                                                std::int64_t seconds, int attempt = 1);

// Copies the document (`path` with symbolic links followed: the file a save replaces) to a new
// backup file beside it or in `backup_dir` (never over an existing one), flushed to disk, with
// the document's owner, group, attributes and permission bits as far as the system allows; the
// path chosen, or the system error (not_regular_file_error() for what is no regular file; no
// partial copy is left behind).
[[nodiscard]] std::expected<std::filesystem::path, std::error_code> create_backup(
    const std::filesystem::path& path, const std::optional<std::filesystem::path>& backup_dir,
    std::int64_t seconds);

}  // namespace dovrelle

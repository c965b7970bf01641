// The backup copy made before a save.
#pragma once

#include <cstdint>
#include <expected>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

#include "core/unique_fd.hpp"
#include "core/update.hpp"
#include "parser_impl/opened_document.hpp"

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

// A backup this save made, held so a save that fails later can take it away again.
struct MadeBackup {
    std::filesystem::path path;  // where it lies, as shown to the user
    UniqueFd folder;             // the folder it was made in
    std::string name;            // its entry there
    FileId id;                   // the file that entry named when it was made
};

// Copies the open document to a new backup file in the document's folder or in `backup_dir`
// (never over an existing one), flushed to disk, with the document's owner, group, attributes
// and permission bits as far as the system allows; the backup, or the system error (no partial
// copy is left behind).
[[nodiscard]] std::expected<MadeBackup, std::error_code> create_backup(
    const OpenedDocument& document, const std::optional<std::filesystem::path>& backup_dir,
    std::int64_t seconds);

// Removes a backup whose save failed after all, when its name still holds the file made.
void remove_backup(const MadeBackup& backup);

}  // namespace dovrelle

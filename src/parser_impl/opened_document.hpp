// The document a save works on: opened once, with the folder that holds it, so every later step
// (backup, temporary file, replace) works on that file and that folder instead of resolving the
// path again, and a name swapped under the save can be told from the file it opened.
#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "core/error.hpp"
#include "core/unique_fd.hpp"
#include "core/update.hpp"

namespace dovrelle {

// What tells one version of a file from another: which file, its size and modification time.
struct FileStamp {
    FileId id;
    std::int64_t size = 0;
    std::int64_t mtime_seconds = 0;
    std::int64_t mtime_nanoseconds = 0;

    bool operator==(const FileStamp&) const = default;
};

// The stamp of a file as fstat(2) or fstatat(2) described it.
[[nodiscard]] FileStamp stamp_of(const struct stat& st);

struct OpenedDocument {
    std::filesystem::path path;         // the path the save was given
    UniqueFd file;                      // read-only, symbolic links followed
    UniqueFd folder;                    // the folder that holds the file (O_PATH)
    std::string name;                   // the file's entry in that folder
    std::filesystem::path folder_path;  // where that folder was found, for the names shown
    FileStamp stamp;                    // the file as it was opened
};

// Opens the regular file `path` names (links followed) and the folder entry that names it; Io
// with the system's error, or "the document was replaced since it was loaded" when `loaded` is
// given and the path now opens another file.
[[nodiscard]] DocxResult<OpenedDocument> open_document(const std::filesystem::path& path,
                                                       const std::optional<LoadedFile>& loaded);

// The refusal of a save whose document was replaced or rewritten by someone else meanwhile.
[[nodiscard]] DocxError changed_during_save();

// Nothing when the folder entry and the path the save was given still name the opened file and it
// did not change since it was opened; changed_during_save() otherwise.
[[nodiscard]] DocxResult<void> check_document_unchanged(const OpenedDocument& document);

}  // namespace dovrelle

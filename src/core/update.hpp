// What a save changes (MetadataUpdate) and how it is carried out (SaveOptions).
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <unordered_map>

#include "core/document.hpp"

namespace dovrelle {

// New value of one custom property.
struct CustomPropertyUpdate {
    // The value as it is to stand between the vt: tags (escaped when written).
    std::string value;
    // Local name of the vt: element; absent keeps the existing type, "lpwstr" for a new property.
    std::optional<std::string> vt_type;
};

// The input of a save: only the properties that change. Absent leaves the file as it is.
struct MetadataUpdate {
    std::optional<CoreProperties> core;
    std::optional<AppProperties> app;
    std::unordered_map<std::string, CustomPropertyUpdate> custom;
};

// Which file a path named (device and inode), so a save can tell the file it was meant for.
struct FileId {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;

    bool operator==(const FileId&) const = default;
};

// What the load reads of a package, to know it again where inode numbers cannot tell: a FUSE mount
// numbers names, and gives a file whose node the kernel forgot a new number.
struct FileFingerprint {
    std::uint64_t size = 0;
    std::uint64_t owner = 0;
    // Of the archive's end, its central directory and the stored bytes of the three property parts.
    std::uint64_t digest = 0;

    bool operator==(const FileFingerprint&) const = default;
};

// The file a document was loaded from.
struct LoadedFile {
    FileId id;
    FileFingerprint fingerprint;

    bool operator==(const LoadedFile&) const = default;
};

// How a save is carried out.
struct SaveOptions {
    std::optional<std::filesystem::path> backup_dir;
    bool create_backup = false;
    bool verify = false;
    // The file the document was loaded from: the save refuses when the path now opens another,
    // so a link or a file planted after the load never receives the edits.
    std::optional<LoadedFile> loaded_file;
};

}  // namespace dovrelle

// The save entry of the document package layer.
#pragma once

#include <filesystem>
#include <optional>

#include "core/error.hpp"
#include "core/update.hpp"

namespace dovrelle {

// Writes the update into the package at `path`: optional backup, new archive in a temporary file
// beside the file the path opens, verification of the new archive when asked, one-step replace
// that refuses when another program changed the document meanwhile.
[[nodiscard]] Result<void> save_document(const std::filesystem::path& path, const MetadataUpdate& update,
                                         const SaveOptions& options);

// The file `path` opens now (links followed), to hand to a later save as SaveOptions::loaded_file;
// nothing when it cannot be opened or is no regular file.
[[nodiscard]] std::optional<LoadedFile> identify_file(const std::filesystem::path& path);

}  // namespace dovrelle

// The save entry of the document package layer.
#pragma once

#include <filesystem>

#include "core/error.hpp"
#include "core/update.hpp"

namespace dovrelle {

// Writes the update into the package at `path`: optional backup, new archive in a temporary file
// beside it, one-step replace, optional verification by loading it again.
[[nodiscard]] Result<void> save_document(const std::filesystem::path& path, const MetadataUpdate& update,
                                         const SaveOptions& options);

}  // namespace dovrelle

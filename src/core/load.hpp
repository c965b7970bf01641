// The load entry of the document package layer.
#pragma once

#include <filesystem>

#include "core/document.hpp"
#include "core/error.hpp"

namespace dovrelle {

// Opens a .docx package and reads its three property parts; fails only when the file cannot be
// opened (Io) or is not a ZIP archive (Zip).
[[nodiscard]] Result<DocumentMetadata> load_document(const std::filesystem::path& path);

}  // namespace dovrelle

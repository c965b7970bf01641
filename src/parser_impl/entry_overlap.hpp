// Refusing archives whose entries share bytes. A directory may list any number of entries that
// point at one stored block: each reads cleanly, and a save that copies them all writes the block
// once per entry, far more than the file holds.
#pragma once

#include "core/error.hpp"
#include "parser_impl/zip_archive.hpp"

namespace dovrelle {

// Zip when the local header and data of one entry overlap those of another (or the directory
// cannot be read as libzip read it); Io when the file cannot be read.
[[nodiscard]] DocxResult<void> check_entries_disjoint(const ZipArchive& archive);

}  // namespace dovrelle

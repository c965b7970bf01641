// A libzip source that yields a Zstandard entry of another archive decompressed, since libzip 1.7
// cannot decode method 93 itself when it copies entries.
#pragma once

#include <cstdint>

#include <zip.h>

#include "core/error.hpp"
#include "parser_impl/zip_archive.hpp"

namespace dovrelle {

// A new source over entry `index` of `archive` (which must outlive it); libzip frees it. Zip on failure.
[[nodiscard]] DocxResult<zip_source_t*> make_zstd_source(const ZipArchive& archive, std::uint64_t index);

}  // namespace dovrelle

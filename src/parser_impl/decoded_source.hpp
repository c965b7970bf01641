// A libzip source that yields an entry of another archive decoded by EntryReader: Zstandard, which
// libzip 1.7 cannot decode itself, and the other methods that are not Deflate, whose CRC libzip
// would not check when it copies them.
#pragma once

#include <zip.h>

#include <cstdint>

#include "core/error.hpp"
#include "parser_impl/zip_archive.hpp"

namespace dovrelle {

// A new source over entry `index` of `archive` (which must outlive it); libzip frees it. Zip on failure.
[[nodiscard]] DocxResult<zip_source_t*> make_decoded_source(const ZipArchive& archive, std::uint64_t index);

}  // namespace dovrelle

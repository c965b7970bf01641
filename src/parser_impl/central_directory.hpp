// Where each entry lies in the archive file, read from the central directory's own bytes: libzip
// 1.7 reads the local-header offsets but does not hand them out.
#pragma once

#include <cstdint>
#include <vector>

#include "core/error.hpp"
#include "parser_impl/zip_archive.hpp"

namespace dovrelle {

// One entry as the central directory places it.
struct EntryPlacement {
    std::uint64_t header_offset = 0;    // where its local header starts
    std::uint64_t compressed_size = 0;  // bytes of data after the local header
};

// The placements of every entry, in directory order, for each end record in the file's tail whose
// directory lists exactly the entries libzip read (same number, sizes and CRCs, in order): one
// list for an ordinary archive; more only when copies of the end record hide in the tail. Zip when
// no directory there agrees with libzip's; Io when the file cannot be read.
[[nodiscard]] DocxResult<std::vector<std::vector<EntryPlacement>>> read_entry_placements(
    const ZipArchive& archive);

}  // namespace dovrelle

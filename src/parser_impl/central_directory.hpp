// Where each entry lies in the archive file, read from the central directory's own bytes: libzip
// 1.7 reads the local-header offsets but does not hand them out.
#pragma once

#include <cstdint>
#include <vector>

#include "core/error.hpp"
#include "parser_impl/zip_archive.hpp"

namespace dovrelle {

// How many of the file's `file_size` bytes libzip is to see: up to the end (comment included) of
// the first end record in the tail whose directory ends right where that record, or its ZIP64 end
// record, begins; the whole file when no record there is so placed. libzip reads the directory of
// every end record in the tail and compares their local headers, so a tail of thousands of copies
// of one end record would cost thousands of walks of the directory; what follows the archive's own
// end record is no part of it.
[[nodiscard]] std::uint64_t archive_view_size(int fd, std::uint64_t file_size);

// One entry as the central directory places it.
struct EntryPlacement {
    std::uint64_t header_offset = 0;    // where its local header starts
    std::uint64_t compressed_size = 0;  // bytes of data after the local header
};

// The placements of every entry, in directory order, for each directory named by an end record in
// the file's tail that lists exactly the entries libzip read (same number, sizes and CRCs, in
// order): one list for an ordinary archive, however many copies of its end record follow it; more
// only when end records in the tail name different directories. Zip when
// no directory there agrees with libzip's; Io when the file cannot be read.
[[nodiscard]] DocxResult<std::vector<std::vector<EntryPlacement>>> read_entry_placements(
    const ZipArchive& archive);

}  // namespace dovrelle

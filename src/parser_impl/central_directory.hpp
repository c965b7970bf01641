// Where each entry lies in the archive file, read from the central directory's own bytes: libzip
// 1.7 reads the local-header offsets but does not hand them out.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "core/error.hpp"
#include "parser_impl/file_window.hpp"
#include "parser_impl/zip_archive.hpp"

namespace dovrelle {

// What libzip is to see of a file, and the directory it will read there.
struct ArchiveView {
    // How many of the file's bytes libzip is shown: up to the end (comment included) of the first
    // end record in the tail whose directory ends right where that record, or its ZIP64 end
    // record, begins; the whole file when no record there is so placed. libzip reads the directory
    // of every end record in the tail and compares their local headers, so a tail of thousands of
    // copies of one end record would cost thousands of walks of the directory; what follows the
    // archive's own end record is no part of it.
    std::uint64_t size = 0;
    // The one directory named in the tail of those bytes whose records libzip reads; nothing when
    // none is.
    std::optional<DirectoryLocation> directory;
};

// The view of a file of `file_size` bytes. Zip when the tail of the view still names more than
// one directory libzip would read (their walks would cost their sizes added up, however they
// overlap); Io when the file cannot be read.
[[nodiscard]] DocxResult<ArchiveView> find_archive_view(int fd, std::uint64_t file_size);

// The archive's own directory, as the end record find_archive_view settles on names it.
struct ArchiveDirectory {
    std::uint64_t offset = 0;      // where its first record starts
    std::uint64_t count = 0;       // how many records the end record announces
    std::uint64_t records_at = 0;  // where the end records start (the ZIP64 one, when there is one)
    std::uint64_t end = 0;         // where that end record, comment included, ends
};

// The directory of the first end record in the tail that is so placed; nothing when none is, or
// when the tail cannot be read (the window's error then tells).
[[nodiscard]] std::optional<ArchiveDirectory> find_archive_directory(FileWindow& file);

// The last bytes of a file of `file_size` bytes that can hold its end record: the record with the
// longest comment, and the ZIP64 locator in front of it.
[[nodiscard]] std::uint64_t archive_tail_start(std::uint64_t file_size);

// One entry as the central directory places it.
struct EntryPlacement {
    std::uint64_t header_offset = 0;    // where its local header starts
    std::uint64_t compressed_size = 0;  // bytes of data after the local header
};

// The fixed fields of an entry's local header, which its name and extra field follow.
inline constexpr std::size_t k_local_header_bytes = 30;

// The length of the local header at `placement`, name and extra field included, as its fixed
// fields give it; nothing when no local header starts there or the read fails (the window's error
// then tells). `read_ahead` as for FileWindow::bytes.
[[nodiscard]] std::optional<std::uint64_t> local_header_length(FileWindow& file,
                                                               const EntryPlacement& placement,
                                                               std::size_t read_ahead = 0);

// What the central directory says of one entry, as libzip's status of it gives the same facts.
struct CentralRecord {
    EntryPlacement placement;
    std::uint64_t size = 0;
    std::uint32_t crc = 0;
};

// One record of the central directory, read where it starts; its views stay valid until the
// window's next read.
struct CentralRecordAt {
    CentralRecord record;    // sizes and offset, those of a ZIP64 extra field applied
    std::string_view name;   // the entry's name as stored
    std::string_view bytes;  // the whole record: fixed fields, name, extra field and comment
    std::uint64_t next = 0;  // where the record after it starts
};

// Nothing when no record starts at `at`, it runs past the file's end or a read fails (the
// window's error then tells), or its ZIP64 extra field is too short for its values.
[[nodiscard]] std::optional<CentralRecordAt> read_central_record(FileWindow& file, std::uint64_t at);

// The placements of every entry, in directory order, as the one directory libzip read lists them
// (ZipArchive::directory), when it lists exactly the entries libzip read (same number, sizes and
// CRCs, in order). Zip when it does not; Io when the file cannot be read.
[[nodiscard]] DocxResult<std::vector<EntryPlacement>> read_entry_placements(const ZipArchive& archive);

}  // namespace dovrelle

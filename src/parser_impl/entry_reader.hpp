// Streams one entry's decompressed content: libzip for Stored, Deflate and bzip2, libzstd for
// Zstandard (method 93), which libzip 1.7 can only hand over raw.
#pragma once

#include <zip.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "core/error.hpp"
#include "parser_impl/zip_archive.hpp"

namespace dovrelle {

// An open entry of a ZipArchive; the archive must outlive it.
class EntryReader {
public:
    // Zip when the entry cannot be opened (encrypted, unsupported method, bad local header).
    [[nodiscard]] static DocxResult<EntryReader> open(const ZipArchive& archive, std::uint64_t index);

    // Up to out.size() decompressed bytes, 0 at the end; Io on a read, decode or CRC failure.
    [[nodiscard]] DocxResult<std::size_t> read(std::span<char> out);
    // The declared uncompressed size of the entry.
    [[nodiscard]] std::uint64_t declared_size() const { return info_.size; }

    EntryReader(EntryReader&&) noexcept;
    EntryReader& operator=(EntryReader&&) noexcept;
    ~EntryReader();

private:
    struct FileCloser {
        void operator()(zip_file_t* file) const { zip_fclose(file); }
    };
    struct Zstd;  // libzstd state of a method-93 entry

    EntryReader(zip_file_t* file, EntryInfo info);
    [[nodiscard]] DocxResult<std::size_t> read_zstd(std::span<char> out);

    std::unique_ptr<zip_file_t, FileCloser> file_;
    EntryInfo info_;
    std::unique_ptr<Zstd> zstd_;
};

// The whole content of an entry; Io when it is larger than `limit` bytes (declared or actually
// decompressed, so a forged size in the directory cannot get past it) or cannot be read.
[[nodiscard]] DocxResult<std::string> read_whole_entry(const ZipArchive& archive, std::uint64_t index,
                                                       std::uint64_t limit);

}  // namespace dovrelle

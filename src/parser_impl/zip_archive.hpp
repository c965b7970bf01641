// Read access to a ZIP archive on disk over libzip: open by path, locate by exact name, open entries.
#pragma once

#include <zip.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "core/error.hpp"
#include "core/unique_fd.hpp"

namespace dovrelle {

// Method 93: libzip 1.7 names no constant for it and cannot decode it.
inline constexpr std::uint16_t k_zstd_method = 93;

// What the central directory says about one entry.
struct EntryInfo {
    std::string name;                  // exact bytes of the stored name
    std::uint64_t size = 0;            // uncompressed size as declared
    std::uint16_t method = 0;          // compression method
    std::optional<std::uint32_t> crc;  // declared CRC-32, when libzip reports one
    bool encrypted = false;
};

// Where a central directory starts, and how many records its end record announces.
struct DirectoryLocation {
    std::uint64_t offset = 0;
    std::uint64_t count = 0;
};

// An archive opened read-only; closes (or discards) its libzip handle when dropped.
class ZipArchive {
public:
    // Io when the file cannot be opened or is no regular file, Zip when it is not a readable archive;
    // `read_buffer` is the read-ahead: small for a few parts, large to stream every entry.
    [[nodiscard]] static DocxResult<ZipArchive> open(const std::filesystem::path& path,
                                                     std::size_t read_buffer = std::size_t{16} << 10);
    // The same over a regular file already open for reading, which the archive owns from now on.
    [[nodiscard]] static DocxResult<ZipArchive> open(UniqueFd file, std::size_t read_buffer);

    // Number of entries in the central directory.
    [[nodiscard]] std::uint64_t entry_count() const;
    // The entry of exactly this name (case included); nothing when there is none; Zip otherwise.
    [[nodiscard]] DocxResult<std::optional<std::uint64_t>> locate(const std::string& name) const;
    // Central-directory facts of the entry at `index`; Zip when libzip cannot stat it.
    [[nodiscard]] DocxResult<EntryInfo> info(std::uint64_t index) const;
    // The libzip handle, for the copy into a new archive.
    [[nodiscard]] zip_t* handle() const { return archive_.get(); }
    // The archive's file, open while the archive is, for reading what libzip keeps to itself
    // (with pread, which leaves libzip's position alone) and for its owner, group and attributes.
    [[nodiscard]] int fd() const { return fd_; }
    // The file's size when it was opened.
    [[nodiscard]] std::uint64_t file_size() const { return file_size_; }
    // How much of the file libzip was shown (find_archive_view): what the archive's own records
    // are read against.
    [[nodiscard]] std::uint64_t shown_size() const { return shown_size_; }
    // The one directory in the tail of what libzip was shown whose records libzip read; nothing
    // when no end record there names one (libzip then read no entry).
    [[nodiscard]] const std::optional<DirectoryLocation>& directory() const { return directory_; }

private:
    struct Closer {
        void operator()(zip_t* archive) const;
    };
    ZipArchive(zip_t* archive, int fd, std::uint64_t file_size, std::uint64_t shown_size,
               std::optional<DirectoryLocation> directory)
        : archive_(archive), fd_(fd), file_size_(file_size), shown_size_(shown_size), directory_(directory) {}

    std::unique_ptr<zip_t, Closer> archive_;
    int fd_ = -1;  // owned by libzip's read source, closed with the archive
    std::uint64_t file_size_ = 0;
    std::uint64_t shown_size_ = 0;
    std::optional<DirectoryLocation> directory_;
};

}  // namespace dovrelle

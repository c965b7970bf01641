// Builds ZIP archives byte by byte for tests: local headers, data and central directory written
// by hand, so any method and any fault (bad CRC, encryption flag, forged sizes, duplicate names,
// truncation) can be produced on purpose. The compressed streams come from the real codecs:
// zlib and bzip2 through libzip, Zstandard through libzstd.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dovrelle::test {

// Compression methods a test archive can use (the numbers stored in the headers).
enum class ZipMethod : std::uint16_t { Stored = 0, Deflate = 8, Bzip2 = 12, Zstd = 93 };

// One entry as it is to be written.
struct ZipEntrySpec {
    std::string name;     // stored exactly as given (bytes, no encoding flag unless utf8_flag)
    std::string content;  // uncompressed content
    ZipMethod method = ZipMethod::Deflate;
    bool bad_crc = false;                        // store a CRC that does not match the content
    bool encrypted_flag = false;                 // set the "encrypted" bit without encrypting
    bool utf8_flag = false;                      // set general-purpose bit 11 (name is UTF-8)
    std::optional<std::uint32_t> declared_size;  // forge the uncompressed size in both headers
    std::optional<std::string> raw_stream;       // store these bytes as the compressed data as is
};

// The raw compressed stream of `content` with `method`; for Deflate and bzip2 the method libzip
// actually chose is returned in `used` (it may store tiny inputs).
[[nodiscard]] std::string compress_stream(std::string_view content, ZipMethod method,
                                          ZipMethod* used = nullptr);

// CRC-32 of the bytes, as ZIP stores it.
[[nodiscard]] std::uint32_t zip_crc32(std::string_view content);

// Collects entries in order and writes the archive.
class ZipBuilder {
public:
    // Appends an entry (names may repeat: duplicates are written as given).
    ZipBuilder& add(std::string name, std::string content, ZipMethod method = ZipMethod::Deflate);
    // Appends an entry with every option spelled out.
    ZipBuilder& add(ZipEntrySpec entry);
    // Appends a folder entry (name ending in "/", no content, stored).
    ZipBuilder& add_folder(std::string name);
    // Sets the archive comment written after the central directory.
    ZipBuilder& comment(std::string text);

    // The archive's bytes.
    [[nodiscard]] std::string build() const;
    // Writes the archive to `path` (replacing any file there).
    void write(const std::filesystem::path& path) const;

    [[nodiscard]] const std::vector<ZipEntrySpec>& entries() const { return entries_; }

private:
    std::vector<ZipEntrySpec> entries_;
    std::string comment_;
};

// Writes bytes to a file, replacing it.
void write_file(const std::filesystem::path& path, std::string_view bytes);
// A whole file's bytes; empty when it cannot be read.
[[nodiscard]] std::string read_file(const std::filesystem::path& path);

}  // namespace dovrelle::test

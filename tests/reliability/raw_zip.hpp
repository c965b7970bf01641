// Archives too large or too strange for the shared ZipBuilder: entries whose compressed stream is
// made here without compressing anything (Deflate stored blocks of given bytes, or a fixed-Huffman
// stream that repeats one byte any number of times), written with forged fields on request.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dovrelle::test {

// Where the central record of an entry without bytes of its own points: `skip` bytes past the
// local header of the earlier entry at index `entry`, declaring `compressed_size` bytes of data.
struct InsideEntry {
    std::size_t entry = 0;
    std::uint32_t skip = 0;
    std::uint32_t compressed_size = 0;
};

// One entry exactly as it is to be written: the stream is stored as given.
struct RawEntry {
    std::string name;
    std::uint16_t method = 8;
    std::string stream;       // compressed bytes
    std::uint32_t crc = 0;    // CRC-32 of the uncompressed content
    std::uint32_t size = 0;   // uncompressed size as declared in both headers
    std::uint16_t flags = 0;  // general-purpose bits
    // Set: only a central record is written, pointing there, with this entry's name, CRC and size
    // (the stream is not written).
    std::optional<InsideEntry> inside = std::nullopt;
    // The central record holds 0xFFFFFFFF as the offset and the offset in a ZIP64 extra field.
    bool offset_in_zip64_extra = false;
};

// The order of the central directory's records.
enum class DirectoryOrder { AsWritten, Reversed };

// A Deflate stream of stored blocks holding `content` unchanged: valid, instant to make.
[[nodiscard]] std::string deflate_stored(std::string_view content);

// A Deflate stream of `prefix`, then `count` copies of `byte`, then `suffix`: about 13 bits per
// 258 repeated bytes, so a few megabytes stand for gigabytes.
[[nodiscard]] std::string deflate_repeated(std::string_view prefix, char byte, std::uint64_t count,
                                           std::string_view suffix);

// CRC-32 of the same content, without holding it.
[[nodiscard]] std::uint32_t crc_of_repeated(std::string_view prefix, char byte, std::uint64_t count,
                                            std::string_view suffix);

// CRC-32 of the bytes.
[[nodiscard]] std::uint32_t crc_of(std::string_view bytes);

// A Deflate entry of `content` in stored blocks, with its true CRC and size.
[[nodiscard]] RawEntry stored_block_entry(std::string name, std::string_view content);

// Local headers, data, central directory and end record (the ZIP64 end record too when there are
// more than 65,534 entries; no comment).
[[nodiscard]] std::string raw_zip(const std::vector<RawEntry>& entries,
                                  DirectoryOrder order = DirectoryOrder::AsWritten);

}  // namespace dovrelle::test

// CRC-32 (ISO-HDLC, as ZIP uses it) for the entries whose decompression happens outside libzip.
#pragma once

#include <cstdint>
#include <span>

namespace dovrelle {

// Continues a CRC-32 over more bytes; start with 0.
[[nodiscard]] std::uint32_t crc32_update(std::uint32_t crc, std::span<const unsigned char> bytes);

}  // namespace dovrelle

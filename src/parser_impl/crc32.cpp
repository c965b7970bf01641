#include "parser_impl/crc32.hpp"

#include <array>

namespace dovrelle {

namespace {

// libzip checks the CRC of the methods it decodes itself but exposes no CRC routine, and zlib is
// not a dependency of this target; the reflected table of polynomial 0xEDB88320 is all it takes.
constexpr std::array<std::uint32_t, 256> make_table() {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint32_t c = i;
        for (int bit = 0; bit < 8; ++bit) {
            c = (c & 1U) != 0 ? 0xEDB88320U ^ (c >> 1) : c >> 1;
        }
        table[i] = c;
    }
    return table;
}

constexpr auto k_table = make_table();

}  // namespace

std::uint32_t crc32_update(std::uint32_t crc, std::span<const unsigned char> bytes) {
    crc = ~crc;
    for (const unsigned char b : bytes) {
        crc = k_table[(crc ^ b) & 0xFFU] ^ (crc >> 8);
    }
    return ~crc;
}

}  // namespace dovrelle

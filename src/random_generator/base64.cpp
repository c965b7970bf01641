#include "random_generator/base64.hpp"

#include <cstdint>

namespace dovrelle {

namespace {

constexpr std::string_view k_alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

}  // namespace

std::string base64_encode(std::string_view bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t left = bytes.size() - i;
        std::uint32_t group = static_cast<std::uint8_t>(bytes[i]) << 16;
        if (left > 1) {
            group |= static_cast<std::uint32_t>(static_cast<std::uint8_t>(bytes[i + 1])) << 8;
        }
        if (left > 2) {
            group |= static_cast<std::uint8_t>(bytes[i + 2]);
        }
        out.push_back(k_alphabet[(group >> 18) & 0x3F]);
        out.push_back(k_alphabet[(group >> 12) & 0x3F]);
        out.push_back(left > 1 ? k_alphabet[(group >> 6) & 0x3F] : '=');
        out.push_back(left > 2 ? k_alphabet[group & 0x3F] : '=');
    }
    return out;
}

}  // namespace dovrelle

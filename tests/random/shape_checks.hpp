// Small checks on the shape of generated texts, shared by the generator tests.
#pragma once

#include <string>
#include <string_view>

namespace dovrelle::testing {

inline constexpr std::string_view k_upper_hex_chars = "0123456789ABCDEF";
inline constexpr std::string_view k_lower_hex_chars = "0123456789abcdef";
inline constexpr std::string_view k_digit_chars = "0123456789";
inline constexpr std::string_view k_alphanumeric_chars =
    "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
inline constexpr std::string_view k_base64_chars =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// True when every byte of the text is one of the alphabet's.
[[nodiscard]] inline bool only_from(std::string_view text, std::string_view alphabet) {
    return text.find_first_not_of(alphabet) == std::string_view::npos;
}

// Standard base64 decoding with padding; an empty result for anything malformed.
[[nodiscard]] inline std::string base64_decode(std::string_view text) {
    if (text.size() % 4 != 0) {
        { return {}; }
    }
    std::string out;
    for (std::size_t i = 0; i < text.size(); i += 4) {
        unsigned group = 0;
        int pads = 0;
        for (std::size_t j = 0; j < 4; ++j) {
            const char c = text[i + j];
            group <<= 6;
            if (c == '=') {
                ++pads;
                continue;
            }
            if (pads > 0) {
                { return {}; }
            }
            const auto at = k_base64_chars.find(c);
            if (at == std::string_view::npos) {
                { return {}; }
            }
            group |= static_cast<unsigned>(at);
        }
        if (pads > 2 || (pads > 0 && i + 4 != text.size())) {
            { return {}; }
        }
        out.push_back(static_cast<char>((group >> 16) & 0xFF));
        if (pads < 2) {
            { out.push_back(static_cast<char>((group >> 8) & 0xFF)); }
        }
        if (pads < 1) {
            { out.push_back(static_cast<char>(group & 0xFF)); }
        }
    }
    return out;
}

}  // namespace dovrelle::testing

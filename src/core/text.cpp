#include "core/text.hpp"

#include <unicode/locid.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utf8.h>

#include <cstdint>

namespace dovrelle {

namespace {

constexpr char32_t k_replacement = 0xFFFD;

// Decodes the scalar at `i`, advancing `i`; ICU's U8_NEXT skips the maximal ill-formed subpart
// and reports it as a negative value.
char32_t next_scalar(std::string_view text, std::int32_t& i) {
    UChar32 c = 0;
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    const auto length = static_cast<std::int32_t>(text.size());
    U8_NEXT(bytes, i, length, c);
    return c < 0 ? k_replacement : static_cast<char32_t>(c);
}

}  // namespace

bool is_unicode_whitespace(char32_t c) { return u_isUWhiteSpace(static_cast<UChar32>(c)) != 0; }

bool is_valid_utf8(std::string_view bytes) {
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
    const auto length = static_cast<std::int32_t>(bytes.size());
    for (std::int32_t i = 0; i < length;) {
        UChar32 c = 0;
        U8_NEXT(data, i, length, c);
        if (c < 0) {
            return false;
        }
    }
    return true;
}

std::vector<char32_t> utf8_to_scalars(std::string_view text) {
    std::vector<char32_t> out;
    out.reserve(text.size());
    for (std::int32_t i = 0; i < static_cast<std::int32_t>(text.size());) {
        out.push_back(next_scalar(text, i));
    }
    return out;
}

void append_utf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

std::string utf8_lossy(std::string_view bytes) {
    if (is_valid_utf8(bytes)) {
        return std::string(bytes);
    }
    std::string out;
    out.reserve(bytes.size() + 8);
    for (std::int32_t i = 0; i < static_cast<std::int32_t>(bytes.size());) {
        append_utf8(out, next_scalar(bytes, i));
    }
    return out;
}

std::string to_lower_unicode(std::string_view text) {
    auto unicode =
        icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<std::int32_t>(text.size())));
    unicode.toLower(icu::Locale::getRoot());
    std::string out;
    unicode.toUTF8String(out);
    return out;
}

std::vector<std::string_view> split_unicode_whitespace(std::string_view text) {
    std::vector<std::string_view> pieces;
    std::size_t start = std::string_view::npos;
    for (std::int32_t i = 0; i < static_cast<std::int32_t>(text.size());) {
        const auto at = static_cast<std::size_t>(i);
        const char32_t c = next_scalar(text, i);
        if (is_unicode_whitespace(c)) {
            if (start != std::string_view::npos) {
                pieces.push_back(text.substr(start, at - start));
            }
            start = std::string_view::npos;
        } else if (start == std::string_view::npos) {
            start = at;
        }
    }
    if (start != std::string_view::npos) {
        pieces.push_back(text.substr(start));
    }
    return pieces;
}

std::string_view trim_unicode_whitespace(std::string_view text) {
    std::size_t first = text.size();
    std::size_t last = 0;
    for (std::int32_t i = 0; i < static_cast<std::int32_t>(text.size());) {
        const auto at = static_cast<std::size_t>(i);
        const char32_t c = next_scalar(text, i);
        if (!is_unicode_whitespace(c)) {
            if (first == text.size()) {
                first = at;
            }
            last = static_cast<std::size_t>(i);
        }
    }
    if (first == text.size()) {
        return {};
    }
    return text.substr(first, last - first);
}

std::string path_display_text(const std::filesystem::path& path) { return utf8_lossy(path.native()); }

}  // namespace dovrelle

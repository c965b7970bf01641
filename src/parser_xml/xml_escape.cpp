#include "parser_xml/xml_escape.hpp"

#include <fmt/format.h>

#include <cstdint>
#include <optional>

#include "core/text.hpp"

namespace dovrelle {

namespace {

// The Char production of XML 1.0: a reference to anything else cannot stand in a document.
bool is_xml_char(std::uint32_t c) {
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
           (c >= 0x10000 && c <= 0x10FFFF);
}

int digit_value(char c, bool hex) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (hex && c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (hex && c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// The code point of "#123" or "#x7B", or nothing when it is malformed or no XML character.
std::optional<std::uint32_t> character_reference(std::string_view body) {
    body.remove_prefix(1);
    const bool hex = body.starts_with('x');
    if (hex) {
        body.remove_prefix(1);
    }
    if (body.empty()) {
        return std::nullopt;
    }
    std::uint32_t value = 0;
    for (const char c : body) {
        const int digit = digit_value(c, hex);
        if (digit < 0) {
            return std::nullopt;
        }
        value = value * (hex ? 16u : 10u) + static_cast<std::uint32_t>(digit);
        if (value > 0x10FFFF) {
            return std::nullopt;
        }
    }
    if (!is_xml_char(value)) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

std::optional<char32_t> first_non_xml_char(std::string_view text) {
    for (const char32_t c : utf8_to_scalars(text)) {
        if (!is_xml_char(c)) {
            return c;
        }
    }
    return std::nullopt;
}

void append_escaped_xml(std::string& out, std::string_view text) {
    for (const char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&apos;";
                break;
            default:
                out.push_back(c);
        }
    }
}

std::string escape_xml(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    append_escaped_xml(out, text);
    return out;
}

std::expected<std::string, XmlError> unescape_xml(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t amp = text.find('&', pos);
        if (amp == std::string_view::npos) {
            out.append(text.substr(pos));
            break;
        }
        out.append(text.substr(pos, amp - pos));
        const std::size_t semicolon = text.find(';', amp + 1);
        if (semicolon == std::string_view::npos) {
            return std::unexpected(XmlError{"\"&\" without a closing \";\"", amp});
        }
        const std::string_view body = text.substr(amp + 1, semicolon - amp - 1);
        if (body == "lt") {
            out.push_back('<');
        } else if (body == "gt") {
            out.push_back('>');
        } else if (body == "amp") {
            out.push_back('&');
        } else if (body == "apos") {
            out.push_back('\'');
        } else if (body == "quot") {
            out.push_back('"');
        } else if (body.starts_with('#')) {
            const auto code = character_reference(body);
            if (!code) {
                return std::unexpected(XmlError{
                    fmt::format("invalid character reference &{};", utf8_lossy(body.substr(0, 40))), amp});
            }
            append_utf8(out, static_cast<char32_t>(*code));
        } else {
            return std::unexpected(
                XmlError{fmt::format("unknown entity &{};", utf8_lossy(body.substr(0, 40))), amp});
        }
        pos = semicolon + 1;
    }
    return out;
}

}  // namespace dovrelle

#include "parser_writer/declared_encoding.hpp"

#include <fmt/format.h>

#include <algorithm>

#include "core/text.hpp"
#include "parser_xml/xml_reader.hpp"

namespace dovrelle {

namespace {

bool equals_ignoring_ascii_case(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, [](char x, char y) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        return lower(x) == lower(y);
    });
}

bool is_utf8(std::optional<std::string_view> encoding) {
    return !encoding || equals_ignoring_ascii_case(*encoding, "utf-8") ||
           equals_ignoring_ascii_case(*encoding, "utf8");
}

std::string_view skip_blanks(std::string_view text) {
    while (!text.empty() && is_xml_whitespace(text.front())) {
        text.remove_prefix(1);
    }
    return text;
}

}  // namespace

std::optional<std::string_view> declared_encoding(std::string_view part) {
    XmlReader reader(part);
    const auto first = reader.next();
    if (!first || first->kind != XmlEventKind::Declaration) {
        return std::nullopt;
    }
    // The declaration's pseudo-attributes: version, then encoding, then standalone.
    std::string_view rest = first->content;
    const std::size_t key = rest.find("encoding");
    if (key == std::string_view::npos) {
        return std::nullopt;
    }
    rest = skip_blanks(rest.substr(key + 8));
    if (!rest.starts_with('=')) {
        return std::nullopt;
    }
    rest = skip_blanks(rest.substr(1));
    if (rest.empty() || (rest.front() != '"' && rest.front() != '\'')) {
        return std::nullopt;
    }
    const std::size_t close = rest.find(rest.front(), 1);
    if (close == std::string_view::npos) {
        return std::nullopt;
    }
    return rest.substr(1, close - 1);
}

std::string fit_to_encoding(std::string_view text, std::optional<std::string_view> encoding) {
    if (is_utf8(encoding) ||
        std::ranges::all_of(text, [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
        return std::string(text);
    }
    std::string out;
    out.reserve(text.size() + 16);
    for (const char32_t c : utf8_to_scalars(text)) {
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else {
            out += fmt::format("&#x{:X};", static_cast<std::uint32_t>(c));
        }
    }
    return out;
}

std::string fit_to_part_encoding(std::string_view text, std::string_view part) {
    return fit_to_encoding(text, declared_encoding(part));
}

}  // namespace dovrelle

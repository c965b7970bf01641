// Escaping and unescaping of XML text: the five predefined entities and character references.
#pragma once

#include <expected>
#include <optional>
#include <string>
#include <string_view>

#include "parser_xml/xml_reader.hpp"

namespace dovrelle {

// "&", "<", ">", '"' and "'" as "&amp;", "&lt;", "&gt;", "&quot;" and "&apos;"; nothing else changes.
[[nodiscard]] std::string escape_xml(std::string_view text);

// Appends the escaped text to `out`.
void append_escaped_xml(std::string& out, std::string_view text);

// The first character of a UTF-8 text that XML cannot hold, not even as a character reference (a
// control character other than tab, line feed and carriage return, U+FFFE, U+FFFF); nothing when
// every character can stand in a part.
[[nodiscard]] std::optional<char32_t> first_non_xml_char(std::string_view text);

// Replaces the five predefined entities and decimal or hexadecimal character references. Any other
// entity, a malformed reference or a reference to a character XML does not allow fails; the
// error's offset counts from the start of `text`.
[[nodiscard]] std::expected<std::string, XmlError> unescape_xml(std::string_view text);

}  // namespace dovrelle

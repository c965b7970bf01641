// Edits of a text as byte ranges replaced by new bytes, applied in one pass.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "parser_xml/xml_reader.hpp"

namespace dovrelle {

// The `length` bytes at `at` replaced by `text`; a length of 0 inserts.
struct Splice {
    std::size_t at = 0;
    std::size_t length = 0;
    std::string text;
};

// The original with every splice applied and every byte between them copied. The splices are in
// ascending order of `at` and none reaches into the next; splices at one position apply in order.
[[nodiscard]] std::string apply_splices(std::string_view original, std::span<const Splice> splices);

// Opens a self-closing tag to hold `content` and closes it as `closing_name`: "<a x='1'/>" becomes
// "<a x='1'>" + content + "</a>". The tag's offset is taken as its position in the spliced text.
[[nodiscard]] Splice open_empty_tag(const XmlEvent& tag, std::string_view content,
                                    std::string_view closing_name);

}  // namespace dovrelle

// The event loop shared by the core and app part parsers.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/error.hpp"
#include "parser_xml/xml_namespaces.hpp"

namespace dovrelle {

// The field an element holds (core_field_of, app_field_of), or nothing.
using FieldOf = std::function<std::optional<std::string_view>(const ExpandedName& element)>;

// Receives the field an element holds and the element's non-blank, unescaped text.
using ElementTextSink = std::function<void(std::string_view field, std::string&& text)>;

// Reads the whole part and hands the text of every element that holds a field to `sink` when the
// element ends: its own text and CDATA, trimmed of XML white space, never text after its end tag.
// Texts that cannot be unescaped are passed over. Fails with Xml on the first reader error, after
// every element closed before it, and the text read so far into each element still open
// (innermost first, as at the end of the input), were delivered.
[[nodiscard]] DocxResult<void> read_element_texts(std::string_view xml, const FieldOf& field_of,
                                                  const ElementTextSink& sink);

}  // namespace dovrelle

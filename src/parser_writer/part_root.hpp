// One traversal that finds an element of a part by its expanded name, and the root's end, for
// every part writer; and the addition of content as an element's last content.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/error.hpp"
#include "parser_xml/xml_namespaces.hpp"
#include "parser_xml/xml_reader.hpp"

namespace dovrelle {

// An element found in a part.
struct FoundElement {
    // Its start tag, or its self-closing tag.
    XmlEvent tag;
    // Where its end tag stands; nothing for a self-closing element.
    std::optional<std::size_t> end_offset;
    // The declarations in scope inside it, for writing new content in the right namespaces.
    XmlNamespaceScope scope;
};

// Accepts an element by its name and depth (1 for the root).
using ElementPredicate = std::function<bool(const ExpandedName& name, std::size_t depth)>;

// The first element in document order the predicate accepts; nothing when none does. Fails with
// Xml when the reader rejects the part before that element's end.
[[nodiscard]] DocxResult<std::optional<FoundElement>> find_element(std::string_view xml,
                                                                   const ElementPredicate& accepts);

// The part's root element when `is_root` accepts its name; otherwise Xml, saying that there is no
// `root_shown` root to add `adding` to.
[[nodiscard]] DocxResult<FoundElement> find_part_root(std::string_view xml,
                                                      const std::function<bool(const ExpandedName&)>& is_root,
                                                      std::string_view root_shown, std::string_view adding);

// The part with `content` added as the element's last content: right before its end tag, or, for a
// self-closing element, opened into a start tag and an end tag of its name that hold it.
[[nodiscard]] std::string append_to_element(std::string_view xml, const FoundElement& element,
                                            std::string_view content);

}  // namespace dovrelle

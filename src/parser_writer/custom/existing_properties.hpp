// The properties of an existing custom part, as the loader sees them and where their bytes stand.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/error.hpp"
#include "parser_xml/xml_reader.hpp"

namespace dovrelle {

inline constexpr std::size_t k_no_element = static_cast<std::size_t>(-1);

// A byte range of the part.
struct ByteRange {
    std::size_t at = 0;
    std::size_t length = 0;
};

// One element of a property (the property itself first); offsets are those of the whole part.
struct PropertyElement {
    XmlEvent tag;
    // The local name, and whether the element is in the variant-types namespace.
    std::string_view local;
    bool value_element = false;
    std::size_t parent = k_no_element;
    bool has_children = false;
    // Its text as XML readers see it: blanks, texts and CDATA sections directly inside.
    std::vector<ByteRange> content;
    std::size_t end_tag = 0;

    [[nodiscard]] std::size_t content_start() const { return tag.offset + tag.raw.size(); }
};

// One property element of the part, in the custom-properties namespace, in file order.
struct ExistingProperty {
    // Read as the loader reads them: the first `name` attribute; the local name of the last value
    // element opened inside ("" without one); the last text or CDATA section inside a value element
    // (or directly inside the property when it has no value element), unescaped (empty when its
    // references cannot be resolved), or nothing when there is none.
    std::optional<std::string> name;
    std::string type;
    std::optional<std::string> value;
    std::vector<PropertyElement> elements;
    // The element holding the shown text and the text's bytes (a CDATA section whole).
    std::size_t shown_element = k_no_element;
    ByteRange shown_text;
    // A prefix bound to the variant-types namespace where the property stands; nothing when none is.
    std::optional<std::string> vt_prefix;
    bool strict = false;

    // Whether the loader keeps the property: it has a name and a value that is not blank.
    [[nodiscard]] bool shown() const;
};

// The root element, where new properties go.
struct CustomRoot {
    XmlEvent tag;
    // The offset of its end tag; unused for a self-closing root.
    std::size_t end_tag = 0;
    // Whether it is in the strict namespaces, and the prefixes it has in scope for the
    // custom-properties and the variant-types namespaces.
    bool strict = false;
    std::optional<std::string> property_prefix;
    std::optional<std::string> vt_prefix;
    // The root is named property (in any namespace): nothing can be added inside it.
    bool is_property = false;
};

struct CustomPartLayout {
    std::optional<CustomRoot> root;
    std::vector<ExistingProperty> properties;
};

// The root and the properties of the part. Xml when the part cannot be read in full: the reader
// fails anywhere in it, it ends inside an element, or a property holds another.
[[nodiscard]] DocxResult<CustomPartLayout> read_custom_part(std::string_view xml);

}  // namespace dovrelle

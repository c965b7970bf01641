// The name of a custom property, read the same way on load and on save.
#pragma once

#include <optional>
#include <string>

#include "parser_xml/xml_reader.hpp"

namespace dovrelle {

// The first `name` attribute of a property start tag with its references replaced (kept as written
// when they cannot be), ill-formed UTF-8 replaced by U+FFFD; nothing when the tag has none.
[[nodiscard]] std::optional<std::string> custom_property_name(const XmlEvent& property_tag);

}  // namespace dovrelle

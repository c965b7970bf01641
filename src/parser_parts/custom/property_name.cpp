#include "parser_parts/custom/property_name.hpp"

#include "core/text.hpp"
#include "parser_xml/xml_attributes.hpp"
#include "parser_xml/xml_escape.hpp"

namespace dovrelle {

std::optional<std::string> custom_property_name(const XmlEvent& property_tag) {
    const auto attribute = find_attribute(property_tag, "name");
    if (!attribute) {
        return std::nullopt;
    }
    auto name = unescape_xml(attribute->value);
    return utf8_lossy(name ? std::string_view(*name) : attribute->value);
}

}  // namespace dovrelle

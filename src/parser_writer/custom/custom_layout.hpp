// The fixed text layout of a generated docProps/custom.xml.
#pragma once

#include <string>
#include <string_view>

#include "parser_xml/part_namespaces.hpp"

namespace dovrelle {

// The part's path in the package; refusals of the in-place edit name it themselves.
inline constexpr std::string_view k_custom_part_path = "docProps/custom.xml";

// The declaration and the root start tag with its two namespaces, each line ended by a line feed.
inline constexpr std::string_view k_custom_part_header =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
    "<Properties xmlns=\"http://schemas.openxmlformats.org/officeDocument/2006/custom-properties\""
    " xmlns:vt=\"http://schemas.openxmlformats.org/officeDocument/2006/docPropsVTypes\">\n";

// The root end tag; nothing follows it.
inline constexpr std::string_view k_custom_part_trailer = "</Properties>";

// The type a new value takes when nothing names one: plain text.
inline constexpr std::string_view k_default_custom_type = "lpwstr";

// The first pid of a generated part; each property written takes the next.
inline constexpr int k_first_custom_pid = 2;

// How a new property is spelled where it goes: the qualified names of its element and of its value
// element's prefix, declarations its start tag needs, and whether it stands on lines of its own.
struct CustomPropertySpelling {
    std::string property = "property";
    std::string vt_prefix = "vt";
    // Each with its leading blank.
    std::string declarations;
    bool indented = true;
};

// Appends one property: the standard fmtid, `pid`, the name, the type as given and the value, name
// and value escaped so that every XML reader reads them back exactly.
void append_custom_property(std::string& out, int pid, std::string_view name, std::string_view type,
                            std::string_view value, const CustomPropertySpelling& spelling = {});

}  // namespace dovrelle

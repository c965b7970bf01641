// The fixed text layout of a generated docProps/custom.xml.
#pragma once

#include <string>
#include <string_view>

namespace dovrelle {

// The namespaces the generated root binds: the default one and "vt".
inline constexpr std::string_view k_custom_properties_namespace =
    "http://schemas.openxmlformats.org/officeDocument/2006/custom-properties";
inline constexpr std::string_view k_variant_types_namespace =
    "http://schemas.openxmlformats.org/officeDocument/2006/docPropsVTypes";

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

// Appends one generated property: the standard fmtid, `pid`, the name, the type as given and the
// value, name and value escaped so that every XML reader reads them back exactly.
void append_custom_property(std::string& out, int pid, std::string_view name, std::string_view type,
                            std::string_view value);

}  // namespace dovrelle

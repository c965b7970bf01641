// The namespaces of the three property parts, in their transitional and strict forms.
#pragma once

#include <string_view>

namespace dovrelle {

// Core part: its own elements, Dublin Core elements and terms, and the schema instance of xsi:type.
inline constexpr std::string_view k_core_properties_ns =
    "http://schemas.openxmlformats.org/package/2006/metadata/core-properties";
inline constexpr std::string_view k_dublin_core_ns = "http://purl.org/dc/elements/1.1/";
inline constexpr std::string_view k_dublin_core_terms_ns = "http://purl.org/dc/terms/";
inline constexpr std::string_view k_schema_instance_ns = "http://www.w3.org/2001/XMLSchema-instance";

// App part.
inline constexpr std::string_view k_extended_properties_ns =
    "http://schemas.openxmlformats.org/officeDocument/2006/extended-properties";
inline constexpr std::string_view k_extended_properties_strict_ns =
    "http://purl.oclc.org/ooxml/officeDocument/extendedProperties";

// Custom part and the variant types its values are written in.
inline constexpr std::string_view k_custom_properties_ns =
    "http://schemas.openxmlformats.org/officeDocument/2006/custom-properties";
inline constexpr std::string_view k_custom_properties_strict_ns =
    "http://purl.oclc.org/ooxml/officeDocument/customProperties";
inline constexpr std::string_view k_variant_types_ns =
    "http://schemas.openxmlformats.org/officeDocument/2006/docPropsVTypes";
inline constexpr std::string_view k_variant_types_strict_ns =
    "http://purl.oclc.org/ooxml/officeDocument/docPropsVTypes";

// A name to write: its namespace, its local part and the prefix producers usually bind to that
// namespace ("" for a default namespace).
struct NamespacedName {
    std::string_view uri;
    std::string_view local;
    std::string_view usual_prefix;
};

[[nodiscard]] constexpr bool is_extended_properties_ns(std::string_view uri) {
    return uri == k_extended_properties_ns || uri == k_extended_properties_strict_ns;
}

[[nodiscard]] constexpr bool is_custom_properties_ns(std::string_view uri) {
    return uri == k_custom_properties_ns || uri == k_custom_properties_strict_ns;
}

[[nodiscard]] constexpr bool is_variant_types_ns(std::string_view uri) {
    return uri == k_variant_types_ns || uri == k_variant_types_strict_ns;
}

}  // namespace dovrelle

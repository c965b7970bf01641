// Which elements of the core and app parts hold the record's fields: matched by namespace URI and
// local name, the same on load and on save.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "parser_xml/part_namespaces.hpp"
#include "parser_xml/xml_namespaces.hpp"

namespace dovrelle {

// The core fields' elements, in the order missing ones are added.
inline constexpr std::array<NamespacedName, 6> k_core_field_elements{{
    {k_dublin_core_ns, "title", "dc"},
    {k_dublin_core_ns, "creator", "dc"},
    {k_core_properties_ns, "lastModifiedBy", "cp"},
    {k_core_properties_ns, "revision", "cp"},
    {k_dublin_core_terms_ns, "created", "dcterms"},
    {k_dublin_core_terms_ns, "modified", "dcterms"},
}};

// The app fields' local names, in the order missing ones are added; their namespace is the app
// part's, transitional or strict.
inline constexpr std::array<std::string_view, 15> k_app_field_elements{
    "AppVersion", "Company",     "Application",          "Template",  "Pages",
    "Words",      "Characters",  "CharactersWithSpaces", "Lines",     "Paragraphs",
    "TotalTime",  "DocSecurity", "LinksUpToDate",        "ScaleCrop", "SharedDoc"};

// The local name of the core field the element holds; nothing for any other element, the same
// local name in another namespace included.
[[nodiscard]] std::optional<std::string_view> core_field_of(const ExpandedName& element);

// The local name of the app field the element holds; nothing for any other element.
[[nodiscard]] std::optional<std::string_view> app_field_of(const ExpandedName& element);

}  // namespace dovrelle

// Streams a core or app part through the reader and replaces the text of the elements a group writes.
#pragma once

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "core/document.hpp"
#include "core/error.hpp"
#include "parser_xml/xml_namespaces.hpp"

namespace dovrelle {

// Given an element's name, the text to write into it, or nothing to leave the element as it is.
using FieldMapper = std::function<std::optional<std::string>(const ExpandedName& element)>;

// The mappers of the core and app groups: a present field's text for the element that holds it, by
// namespace and local name. The group must outlive the mapper.
[[nodiscard]] FieldMapper core_field_mapper(const CoreProperties& group);
[[nodiscard]] FieldMapper app_field_mapper(const AppProperties& group);

// The part with the whole text of every element the mapper writes replaced by the mapper's text,
// written once, right after the start tag (its pieces split by comments, its CDATA sections and
// its blanks all go; comments, processing instructions and child elements stay), in the encoding
// the part declares. Every other byte is copied as it stands. Fails with Xml when the reader rejects the part
// and with Utf8 when the result is not UTF-8.
[[nodiscard]] DocxResult<std::string> rewrite_xml(std::string_view xml, const FieldMapper& mapper);

// The local names of the elements a rewrite wrote into (the mapper's fields).
using WrittenNames = std::set<std::string, std::less<>>;

// The rewrite above, also recording in `written` the local name of every element it wrote into.
[[nodiscard]] DocxResult<std::string> rewrite_xml(std::string_view xml, const FieldMapper& mapper,
                                                  WrittenNames& written);

// The rewrite with the core group's fields.
[[nodiscard]] DocxResult<std::string> rewrite_xml(std::string_view xml, const CoreProperties& group);

// The rewrite with the app group's fields.
[[nodiscard]] DocxResult<std::string> rewrite_xml(std::string_view xml, const AppProperties& group);

}  // namespace dovrelle

// Attribute iteration over a start tag of the pull reader.
#pragma once

#include <cstddef>
#include <expected>
#include <optional>
#include <string_view>

#include "parser_xml/xml_reader.hpp"

namespace dovrelle {

// One attribute as written; both views point into the tag's raw bytes.
struct XmlAttribute {
    std::string_view key;
    // The value between its quotation marks, still escaped.
    std::string_view value;
};

// Walks the attributes of a Start or Empty event in order. A malformed attribute is reported as an
// error and the walk goes on after it, so a caller can pass over it.
class XmlAttributeReader {
public:
    // The event must outlive the reader.
    explicit XmlAttributeReader(const XmlEvent& tag);

    // The next attribute, an error for a malformed one, or nothing after the last.
    [[nodiscard]] std::optional<std::expected<XmlAttribute, XmlError>> next();

private:
    [[nodiscard]] std::unexpected<XmlError> malformed(std::string message, std::size_t at) const;

    std::string_view region_;
    std::size_t base_offset_;
    std::size_t pos_ = 0;
};

// The first well-formed attribute whose key is exactly `key`; malformed attributes are passed over.
[[nodiscard]] std::optional<XmlAttribute> find_attribute(const XmlEvent& tag, std::string_view key);

}  // namespace dovrelle

#include "parser_xml/xml_attributes.hpp"

#include <fmt/format.h>

#include <string>
#include <utility>

#include "core/text.hpp"

namespace dovrelle {

XmlAttributeReader::XmlAttributeReader(const XmlEvent& tag)
    : region_(tag.attributes),
      base_offset_(tag.offset + (tag.attributes.empty()
                                     ? 0
                                     : static_cast<std::size_t>(tag.attributes.data() - tag.raw.data()))) {}

std::unexpected<XmlError> XmlAttributeReader::malformed(std::string message, std::size_t at) const {
    return std::unexpected(XmlError{std::move(message), base_offset_ + at});
}

std::optional<std::expected<XmlAttribute, XmlError>> XmlAttributeReader::next() {
    // Every call that returns something moves past at least one byte, so the walk always ends.
    const auto skip_whitespace = [this] {
        while (pos_ < region_.size() && is_xml_whitespace(region_[pos_])) {
            ++pos_;
        }
    };
    const auto skip_token = [this] {
        while (pos_ < region_.size() && !is_xml_whitespace(region_[pos_])) {
            ++pos_;
        }
    };
    skip_whitespace();
    if (pos_ >= region_.size()) {
        return std::nullopt;
    }

    const std::size_t key_start = pos_;
    while (pos_ < region_.size() && !is_xml_whitespace(region_[pos_]) && region_[pos_] != '=') {
        ++pos_;
    }
    const std::string_view key = region_.substr(key_start, pos_ - key_start);
    if (key.empty()) {
        ++pos_;
        skip_token();
        return malformed("attribute value without a name", key_start);
    }
    const std::string shown = utf8_lossy(key.substr(0, 80));
    skip_whitespace();
    if (pos_ >= region_.size() || region_[pos_] != '=') {
        return malformed(fmt::format("attribute {} has no value", shown), key_start);
    }
    ++pos_;
    skip_whitespace();
    if (pos_ >= region_.size()) {
        return malformed(fmt::format("attribute {} has no value", shown), key_start);
    }
    const char quote = region_[pos_];
    if (quote != '"' && quote != '\'') {
        skip_token();
        return malformed(fmt::format("value of attribute {} is not quoted", shown), key_start);
    }
    const std::size_t close = region_.find(quote, pos_ + 1);
    if (close == std::string_view::npos) {
        pos_ = region_.size();
        return malformed(fmt::format("value of attribute {} is not closed", shown), key_start);
    }
    const std::string_view value = region_.substr(pos_ + 1, close - pos_ - 1);
    pos_ = close + 1;
    return XmlAttribute{key, value};
}

std::optional<XmlAttribute> find_attribute(const XmlEvent& tag, std::string_view key) {
    XmlAttributeReader reader(tag);
    while (auto attribute = reader.next()) {
        if (*attribute && (*attribute)->key == key) {
            return **attribute;
        }
    }
    return std::nullopt;
}

}  // namespace dovrelle

#include "parser_parts/custom/custom_part.hpp"

#include <string>

#include "core/text.hpp"
#include "core/value_text.hpp"
#include "parser_parts/custom/property_name.hpp"
#include "parser_xml/xml_escape.hpp"
#include "parser_xml/xml_reader.hpp"

namespace dovrelle {

namespace {

constexpr std::string_view k_root_end = "</Properties>";

CustomValue convert_value(const std::string& type, std::string&& text) {
    if (type == "i4" || type == "int") {
        if (const auto number = parse_int64_text(text)) {
            return *number;
        }
    } else if (type == "bool") {
        if (const auto flag = parse_bool_text(text)) {
            return *flag;
        }
    }
    return std::move(text);
}

// Reads one property after its start tag, up to its end tag or the end of input.
DocxResult<void> read_property(XmlReader& reader, std::string name, DocumentMetadata& doc) {
    std::string type;
    std::string value;
    for (;;) {
        auto event = reader.next();
        if (!event) {
            return std::unexpected(DocxError::xml(event.error().text()));
        }
        if (event->kind == XmlEventKind::Eof) {
            break;
        }
        if (event->kind == XmlEventKind::End && event->name == "property") {
            break;
        }
        if (event->kind == XmlEventKind::Start && event->name.starts_with("vt:")) {
            type = utf8_lossy(event->name.substr(3));
        } else if (event->kind == XmlEventKind::Text) {
            value = unescape_xml(event->content).value_or(std::string());
        }
    }
    if (trim_unicode_whitespace(value).empty()) {
        return {};
    }
    CustomValue converted = convert_value(type, std::move(value));
    doc.custom.insert_or_assign(std::move(name), CustomProperty{std::move(converted), std::move(type)});
    return {};
}

}  // namespace

DocxResult<void> parse_custom_xml_strict(std::string_view xml, DocumentMetadata& doc) {
    XmlReader reader(xml);
    for (;;) {
        auto event = reader.next();
        if (!event) {
            return std::unexpected(DocxError::xml(event.error().text()));
        }
        if (event->kind == XmlEventKind::Eof) {
            return {};
        }
        if (event->kind != XmlEventKind::Start || event->name != "property") {
            continue;
        }
        auto name = custom_property_name(*event);
        if (!name) {
            continue;
        }
        if (auto read = read_property(reader, std::move(*name), doc); !read) {
            return read;
        }
    }
}

void parse_custom_xml(std::string_view xml, DocumentMetadata& doc) {
    auto first = parse_custom_xml_strict(xml, doc);
    if (first) {
        return;
    }
    doc.warnings.push_back("custom.xml strict parse failed: " + first.error().text() +
                           ". Trying tolerant parse...");

    std::string repaired(xml);
    if (repaired.find(k_root_end) == std::string::npos) {
        repaired += '\n';
        repaired += k_root_end;
    }
    auto second = parse_custom_xml_strict(repaired, doc);
    if (!second) {
        doc.warnings.push_back("custom.xml tolerant parse still failed: " + second.error().text());
    }
}

}  // namespace dovrelle

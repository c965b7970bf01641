#include "parser_parts/custom/custom_part.hpp"

#include <string>

#include "core/text.hpp"
#include "core/value_text.hpp"
#include "parser_parts/custom/property_name.hpp"
#include "parser_xml/element_reader.hpp"
#include "parser_xml/part_namespaces.hpp"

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

bool is_property(const ElementEvent& read) {
    return read.name && is_custom_properties_ns(read.name->uri) && read.name->local == "property";
}

// Reads one property after its start tag, up to its end tag or the end of input. Its value is the
// text of the last variant-type element in it that holds one (the property's own text when none
// does), its type the local name of the last variant-type element started in it: both by
// namespace, whatever the prefix.
DocxResult<void> read_property(XmlElementReader& reader, std::size_t depth, std::string name,
                               DocumentMetadata& doc) {
    std::string type;
    std::string value;
    const auto blank = [](const std::optional<std::string>& text) {
        return !text || trim_unicode_whitespace(*text).empty();
    };
    for (;;) {
        auto read = reader.next();
        if (!read) {
            return std::unexpected(DocxError::xml(read.error().text()));
        }
        // The reader closes the property at the end of input, so its End always comes.
        const XmlEventKind kind = read->event.kind;
        const bool typed = read->name && is_variant_types_ns(read->name->uri);
        if (kind == XmlEventKind::Start && typed) {
            type = utf8_lossy(read->name->local);
        } else if (kind == XmlEventKind::End && read->depth == depth) {
            if (value.empty() && !blank(read->text)) {
                value = std::move(*read->text);
            }
            break;
        } else if (kind == XmlEventKind::End && typed && !blank(read->text)) {
            value = std::move(*read->text);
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
    XmlElementReader reader(xml);
    for (;;) {
        auto read = reader.next();
        if (!read) {
            return std::unexpected(DocxError::xml(read.error().text()));
        }
        if (read->event.kind == XmlEventKind::Eof) {
            return {};
        }
        if (read->event.kind != XmlEventKind::Start || !is_property(*read)) {
            continue;
        }
        auto name = custom_property_name(read->event);
        if (!name) {
            continue;
        }
        if (auto property = read_property(reader, read->depth, std::move(*name), doc); !property) {
            return property;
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

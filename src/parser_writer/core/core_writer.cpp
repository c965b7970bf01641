#include "parser_writer/core/core_writer.hpp"

#include <fmt/format.h>

#include <array>
#include <optional>
#include <string>

#include "parser_writer/core/core_field_text.hpp"
#include "parser_writer/exact_escape.hpp"
#include "parser_writer/xml_rewrite.hpp"
#include "parser_xml/xml_reader.hpp"

namespace dovrelle {

namespace {

// How a field is written when the part has no element for it: its element, which carries the
// declaration of its own namespace so that it reads the same under any root, and its attributes.
struct CoreElement {
    std::string_view local_name;
    std::string_view start;
    std::string_view end;
};

constexpr std::array<CoreElement, 6> k_core_elements{{
    {"title", "<dc:title xmlns:dc=\"http://purl.org/dc/elements/1.1/\">", "</dc:title>"},
    {"creator", "<dc:creator xmlns:dc=\"http://purl.org/dc/elements/1.1/\">", "</dc:creator>"},
    {"lastModifiedBy",
     "<cp:lastModifiedBy "
     "xmlns:cp=\"http://schemas.openxmlformats.org/package/2006/metadata/core-properties\">",
     "</cp:lastModifiedBy>"},
    {"revision",
     "<cp:revision xmlns:cp=\"http://schemas.openxmlformats.org/package/2006/metadata/core-properties\">",
     "</cp:revision>"},
    {"created",
     "<dcterms:created xmlns:dcterms=\"http://purl.org/dc/terms/\" "
     "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xsi:type=\"dcterms:W3CDTF\">",
     "</dcterms:created>"},
    {"modified",
     "<dcterms:modified xmlns:dcterms=\"http://purl.org/dc/terms/\" "
     "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xsi:type=\"dcterms:W3CDTF\">",
     "</dcterms:modified>"},
}};

// Where the root's end tag stands: the last end tag that closes an outermost element. Only a real
// end tag counts, never the same text inside a comment or taken into another tag.
std::optional<std::size_t> root_end(std::string_view xml) {
    std::optional<std::size_t> found;
    std::size_t depth = 0;
    XmlReader reader(xml);
    for (;;) {
        auto event = reader.next();
        if (!event || event->kind == XmlEventKind::Eof) {
            return found;
        }
        if (event->kind == XmlEventKind::Start) {
            ++depth;
        } else if (event->kind == XmlEventKind::End && --depth == 0) {
            found = event->offset;
        }
    }
}

// A field the rewrite found no element for would be reported saved without being in the file: it
// gets its element before the root end tag. An empty field needs none.
DocxResult<void> add_missing_elements(std::string& xml, const CoreProperties& group,
                                      const WrittenNames& written) {
    std::string pieces;
    std::string_view first_missing;
    for (const CoreElement& element : k_core_elements) {
        const auto text = core_field_text(group, element.local_name);
        if (!text || text->empty() || written.contains(element.local_name)) {
            continue;
        }
        pieces += element.start;
        pieces += exact_text(*text);
        pieces += element.end;
        if (first_missing.empty()) {
            first_missing = element.end.substr(2, element.end.size() - 3);
        }
    }
    if (pieces.empty()) {
        return {};
    }
    const auto at = root_end(xml);
    if (!at) {
        return std::unexpected(
            DocxError::xml(fmt::format("no root end tag to add <{}> before", first_missing)));
    }
    xml.insert(*at, pieces);
    return {};
}

}  // namespace

DocxResult<std::string> write_core_xml(std::string_view original, const MetadataUpdate& update) {
    if (!update.core) {
        return std::string(original);
    }
    const CoreProperties& group = *update.core;
    WrittenNames written;
    auto rewritten = rewrite_xml(
        original, [&group](std::string_view name) { return core_field_text(group, name); }, written);
    // A group without a field loses nothing when the part cannot be read: it is stored as read.
    if (!rewritten && group == CoreProperties{}) {
        return std::string(original);
    }
    if (!rewritten) {
        return rewritten;
    }
    if (auto added = add_missing_elements(*rewritten, group, written); !added) {
        return std::unexpected(std::move(added.error()));
    }
    return rewritten;
}

}  // namespace dovrelle

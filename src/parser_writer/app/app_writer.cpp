#include "parser_writer/app/app_writer.hpp"

#include <optional>
#include <string>

#include "parser_writer/exact_escape.hpp"
#include "parser_writer/xml_rewrite.hpp"
#include "parser_xml/xml_reader.hpp"

namespace dovrelle {

namespace {

constexpr std::string_view k_root_end = "</Properties>";

void add_piece(std::string& pieces, const std::optional<std::string>& field, std::string_view element) {
    pieces += '<';
    pieces += element;
    pieces += '>';
    pieces += exact_text(*field);
    pieces += "</";
    pieces += element;
    pieces += '>';
}

// Where the last "</Properties>" end tag stands. Only a real end tag counts: the same text inside a
// comment, or taken by the lenient reader as part of another tag, would be broken by an insertion.
std::size_t last_root_end(std::string_view xml) {
    std::size_t found = std::string_view::npos;
    XmlReader reader(xml);
    for (;;) {
        auto event = reader.next();
        if (!event || event->kind == XmlEventKind::Eof) {
            return found;
        }
        if (event->kind == XmlEventKind::End && event->raw == k_root_end) {
            found = event->offset;
        }
    }
}

// Four elements the editor can set are added when the part lacks them; the presence tests are
// plain substring searches, so any occurrence of the opening text counts.
void insert_missing_elements(std::string& xml, const AppProperties& group) {
    const auto contains = [&xml](std::string_view needle) { return xml.find(needle) != std::string::npos; };
    std::string pieces;
    if (group.app_version && !contains("<AppVersion") && !contains("<appVersion")) {
        add_piece(pieces, group.app_version, "AppVersion");
    }
    if (group.company && !contains("<Company")) {
        add_piece(pieces, group.company, "Company");
    }
    if (group.application && !contains("<Application")) {
        add_piece(pieces, group.application, "Application");
    }
    if (group.template_ && !contains("<Template")) {
        add_piece(pieces, group.template_, "Template");
    }
    if (pieces.empty()) {
        return;
    }
    const std::size_t root_end = last_root_end(xml);
    if (root_end == std::string::npos) {
        return;
    }
    xml.insert(root_end, pieces);
}

}  // namespace

DocxResult<std::string> write_app_xml(std::string_view original, const MetadataUpdate& update) {
    if (!update.app) {
        return std::string(original);
    }
    auto rewritten = rewrite_xml(original, *update.app);
    if (!rewritten) {
        // A group without a field loses nothing when the part cannot be read: it is stored as read.
        if (*update.app == AppProperties{}) {
            return std::string(original);
        }
        return rewritten;
    }
    insert_missing_elements(*rewritten, *update.app);
    return rewritten;
}

}  // namespace dovrelle

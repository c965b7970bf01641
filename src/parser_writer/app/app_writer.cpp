#include "parser_writer/app/app_writer.hpp"

#include <fmt/format.h>

#include <optional>
#include <string>
#include <utility>

#include "parser_writer/app/app_field_text.hpp"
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

// Four elements the editor can set are added when the rewrite found none to write them into (a
// mention in a comment or a name that only begins like theirs holds no value the loader would show).
DocxResult<void> insert_missing_elements(std::string& xml, const AppProperties& group,
                                         const WrittenNames& written) {
    std::string pieces;
    std::string_view first_missing;
    for (const auto& [field, element] : {std::pair{&group.app_version, "AppVersion"},
                                         {&group.company, "Company"},
                                         {&group.application, "Application"},
                                         {&group.template_, "Template"}}) {
        if (*field && !written.contains(element)) {
            add_piece(pieces, *field, element);
            if (first_missing.empty()) {
                first_missing = element;
            }
        }
    }
    if (pieces.empty()) {
        return {};
    }
    const std::size_t root_end = last_root_end(xml);
    if (root_end == std::string::npos) {
        // Saving without the element would report an edit saved that the file does not hold.
        return std::unexpected(
            DocxError::xml(fmt::format("no {} end tag to add <{}> before", k_root_end, first_missing)));
    }
    xml.insert(root_end, pieces);
    return {};
}

}  // namespace

DocxResult<std::string> write_app_xml(std::string_view original, const MetadataUpdate& update) {
    if (!update.app) {
        return std::string(original);
    }
    const AppProperties& group = *update.app;
    WrittenNames written;
    auto rewritten = rewrite_xml(
        original, [&group](std::string_view name) { return app_field_text(group, name); }, written);
    if (!rewritten) {
        // A group without a field loses nothing when the part cannot be read: it is stored as read.
        if (*update.app == AppProperties{}) {
            return std::string(original);
        }
        return rewritten;
    }
    if (auto inserted = insert_missing_elements(*rewritten, group, written); !inserted) {
        return std::unexpected(std::move(inserted.error()));
    }
    return rewritten;
}

}  // namespace dovrelle

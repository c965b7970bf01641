#include "parser_writer/app/app_writer.hpp"

#include <optional>
#include <string>

#include "parser_writer/xml_rewrite.hpp"
#include "parser_xml/xml_escape.hpp"

namespace dovrelle {

namespace {

constexpr std::string_view kRootEnd = "</Properties>";

void add_piece(std::string& pieces, const std::optional<std::string>& field, std::string_view element) {
    pieces += '<';
    pieces += element;
    pieces += '>';
    append_escaped_xml(pieces, *field);
    pieces += "</";
    pieces += element;
    pieces += '>';
}

// Four elements the editor can set are added when the part lacks them; the presence tests are
// plain substring searches, so any occurrence of the opening text counts.
void insert_missing_elements(std::string& xml, const AppProperties& group) {
    const auto contains = [&xml](std::string_view needle) { return xml.find(needle) != std::string::npos; };
    std::string pieces;
    if (group.app_version && !contains("<AppVersion") && !contains("<appVersion")) {
        add_piece(pieces, group.app_version, "AppVersion");
    }
    if (group.company && !contains("<Company")) add_piece(pieces, group.company, "Company");
    if (group.application && !contains("<Application")) add_piece(pieces, group.application, "Application");
    if (group.template_ && !contains("<Template")) add_piece(pieces, group.template_, "Template");
    if (pieces.empty()) return;
    const std::size_t root_end = xml.rfind(kRootEnd);
    if (root_end == std::string::npos) return;
    xml.insert(root_end, pieces);
}

}  // namespace

std::string write_app_xml(std::string_view original, const MetadataUpdate& update) {
    if (!update.app) return std::string(original);
    auto rewritten = rewrite_xml(original, *update.app);
    std::string xml = rewritten ? std::move(*rewritten) : std::string(original);
    insert_missing_elements(xml, *update.app);
    return xml;
}

}  // namespace dovrelle

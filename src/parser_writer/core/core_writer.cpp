#include "parser_writer/core/core_writer.hpp"

#include "parser_writer/xml_rewrite.hpp"

namespace dovrelle {

std::string write_core_xml(std::string_view original, const MetadataUpdate& update) {
    if (!update.core) return std::string(original);
    // A part the reader rejects is stored as read: the save goes on without this group's edits.
    auto rewritten = rewrite_xml(original, *update.core);
    return rewritten ? std::move(*rewritten) : std::string(original);
}

}  // namespace dovrelle

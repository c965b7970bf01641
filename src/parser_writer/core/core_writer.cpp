#include "parser_writer/core/core_writer.hpp"

#include "parser_writer/xml_rewrite.hpp"

namespace dovrelle {

DocxResult<std::string> write_core_xml(std::string_view original, const MetadataUpdate& update) {
    if (!update.core) {
        return std::string(original);
    }
    auto rewritten = rewrite_xml(original, *update.core);
    // A group without a field loses nothing when the part cannot be read: it is stored as read.
    if (!rewritten && *update.core == CoreProperties{}) {
        return std::string(original);
    }
    return rewritten;
}

}  // namespace dovrelle

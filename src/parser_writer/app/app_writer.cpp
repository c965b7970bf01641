#include "parser_writer/app/app_writer.hpp"

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "parser_parts/part_fields.hpp"
#include "parser_writer/app/app_field_text.hpp"
#include "parser_writer/missing_elements.hpp"
#include "parser_writer/xml_rewrite.hpp"

namespace dovrelle {

namespace {

// A field the rewrite found no element for gets its element in the root's namespace. Clearing a
// text field the part has no element for needs none.
DocxResult<void> add_missing_fields(std::string& xml, const AppProperties& group,
                                    const WrittenNames& written) {
    std::vector<MissingElement> missing;
    for (const std::string_view element : k_app_field_elements) {
        auto text = app_field_text(group, element);
        if (text && !text->empty() && !written.contains(element)) {
            missing.push_back({{{}, element, ""}, std::move(*text), std::nullopt});
        }
    }
    const PartRootKind root{[](const ExpandedName& name) {
                                return is_extended_properties_ns(name.uri) && name.local == "Properties";
                            },
                            "Properties"};
    return add_missing_elements(xml, root, missing);
}

}  // namespace

DocxResult<std::string> write_app_xml(std::string_view original, const MetadataUpdate& update) {
    if (!update.app) {
        return std::string(original);
    }
    const AppProperties& group = *update.app;
    WrittenNames written;
    auto rewritten = rewrite_xml(original, app_field_mapper(group), written);
    if (!rewritten) {
        // A group without a field loses nothing when the part cannot be read: it is stored as read.
        if (group == AppProperties{}) {
            return std::string(original);
        }
        return rewritten;
    }
    if (auto added = add_missing_fields(*rewritten, group, written); !added) {
        return std::unexpected(std::move(added.error()));
    }
    return rewritten;
}

}  // namespace dovrelle

#include "parser_writer/core/core_writer.hpp"

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "parser_parts/part_fields.hpp"
#include "parser_writer/core/core_field_text.hpp"
#include "parser_writer/missing_elements.hpp"
#include "parser_writer/xml_rewrite.hpp"

namespace dovrelle {

namespace {

// A field the rewrite found no element for gets its element in its own namespace; the two dates
// carry the type that says they are W3C date-times, as producers write them. An empty field needs
// no element.
DocxResult<void> add_missing_fields(std::string& xml, const CoreProperties& group,
                                    const WrittenNames& written) {
    std::vector<MissingElement> missing;
    for (const NamespacedName& element : k_core_field_elements) {
        auto text = core_field_text(group, element.local);
        if (!text || text->empty() || written.contains(element.local)) {
            continue;
        }
        auto& added = missing.emplace_back(MissingElement{element, std::move(*text), std::nullopt});
        if (element.uri == k_dublin_core_terms_ns) {
            added.typed_as = {{k_schema_instance_ns, "type", "xsi"},
                              {k_dublin_core_terms_ns, "W3CDTF", "dcterms"}};
        }
    }
    const PartRootKind root{
        [](const ExpandedName& name) { return name.is(k_core_properties_ns, "coreProperties"); },
        "cp:coreProperties"};
    return add_missing_elements(xml, root, missing);
}

}  // namespace

DocxResult<std::string> write_core_xml(std::string_view original, const MetadataUpdate& update) {
    if (!update.core) {
        return std::string(original);
    }
    const CoreProperties& group = *update.core;
    WrittenNames written;
    auto rewritten = rewrite_xml(original, core_field_mapper(group), written);
    // A group without a field loses nothing when the part cannot be read: it is stored as read.
    if (!rewritten && group == CoreProperties{}) {
        return std::string(original);
    }
    if (!rewritten) {
        return rewritten;
    }
    if (auto added = add_missing_fields(*rewritten, group, written); !added) {
        return std::unexpected(std::move(added.error()));
    }
    return rewritten;
}

}  // namespace dovrelle

#include "parser_writer/missing_elements.hpp"

#include "parser_writer/declared_encoding.hpp"
#include "parser_writer/exact_escape.hpp"
#include "parser_writer/new_element.hpp"
#include "parser_writer/part_root.hpp"

namespace dovrelle {

DocxResult<void> add_missing_elements(std::string& xml, const PartRootKind& root,
                                      std::span<const MissingElement> elements) {
    if (elements.empty()) {
        return {};
    }
    auto found = find_part_root(xml, root.is_root, root.shown, elements.front().name.local);
    if (!found) {
        return std::unexpected(std::move(found.error()));
    }
    // Accepted by is_root, so the name resolves.
    const std::string root_ns(found->scope.element_name(found->tag.name)->uri);
    const auto encoding = declared_encoding(xml);
    std::string pieces;
    for (const MissingElement& element : elements) {
        NamespacedName name = element.name;
        if (name.uri.empty()) {
            name.uri = root_ns;
        }
        NewElement added(found->scope, name);
        if (element.typed_as) {
            added.add_qualified_attribute(element.typed_as->first, element.typed_as->second);
        }
        pieces += added.write(fit_to_encoding(exact_text(element.text), encoding));
    }
    xml = append_to_element(xml, *found, pieces);
    return {};
}

}  // namespace dovrelle

// Elements added to a part's root for fields the part has no element for, so that no edit is
// reported saved without being in the file.
#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "core/error.hpp"
#include "parser_xml/part_namespaces.hpp"
#include "parser_xml/xml_namespaces.hpp"

namespace dovrelle {

struct MissingElement {
    // Its name; an empty URI takes the root's own namespace (transitional or strict alike).
    NamespacedName name;
    // The field's text, unescaped.
    std::string text;
    // An attribute whose name and value are qualified names, as xsi:type="dcterms:W3CDTF".
    std::optional<std::pair<NamespacedName, NamespacedName>> typed_as;
};

// The root a part's elements go into.
struct PartRootKind {
    std::function<bool(const ExpandedName&)> is_root;
    // How an error names it.
    std::string_view shown;
};

// Adds the elements, in order, as the root's last content (a self-closing root is opened for
// them), each under a prefix in scope for its namespace or declaring its own, its text escaped in
// the encoding the part declares. Xml when the part has no such root.
[[nodiscard]] DocxResult<void> add_missing_elements(std::string& xml, const PartRootKind& root,
                                                    std::span<const MissingElement> elements);

}  // namespace dovrelle

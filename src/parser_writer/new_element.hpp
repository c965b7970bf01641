// A new element written where a namespace scope holds: its name and any namespace-qualified
// attribute under prefixes in scope, declaring the ones the scope lacks on the element itself.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "parser_xml/part_namespaces.hpp"
#include "parser_xml/xml_namespaces.hpp"

namespace dovrelle {

class NewElement {
public:
    // An element of that name; its usual prefix is declared for its namespace when no prefix in
    // scope names it ("" declares it the element's default namespace). The scope must outlive it.
    NewElement(const XmlNamespaceScope& scope, const NamespacedName& element);

    // Adds an attribute whose name and value are both qualified names, as xsi:type="dcterms:W3CDTF".
    void add_qualified_attribute(const NamespacedName& attribute, const NamespacedName& value);

    // The element holding `escaped_text`, written as it stands.
    [[nodiscard]] std::string write(std::string_view escaped_text) const;

    // The element's qualified name.
    [[nodiscard]] const std::string& name() const { return name_; }

private:
    // A prefix for the URI on this element: one in scope that this element does not re-bind, or a
    // new declaration; "" is taken only where `allow_default` (an attribute or a value needs a prefix).
    [[nodiscard]] std::string prefix_for(const NamespacedName& name, bool allow_default);
    [[nodiscard]] bool usable(std::string_view prefix, std::string_view uri) const;

    const XmlNamespaceScope& scope_;
    std::string name_;
    std::string declarations_;
    std::string attributes_;
    // The prefixes this element's names use, with the URIs they stand for here.
    std::vector<std::pair<std::string, std::string>> used_;
};

}  // namespace dovrelle

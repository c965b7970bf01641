// The namespace declarations in scope while a part is read, so names are matched by namespace URI
// and local name, whatever prefix a producer chose.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "parser_xml/xml_reader.hpp"

namespace dovrelle {

// The namespace every "xml:" name is in, bound without a declaration.
inline constexpr std::string_view k_xml_namespace = "http://www.w3.org/XML/1998/namespace";

// A qualified name resolved against the declarations in scope; both views stay valid while the
// scope holds the binding and the event holds the name.
struct ExpandedName {
    // The namespace URI; empty for a name in no namespace.
    std::string_view uri;
    // The part after the prefix.
    std::string_view local;

    [[nodiscard]] bool is(std::string_view in_uri, std::string_view local_part) const {
        return uri == in_uri && local == local_part;
    }
};

// The prefix of a qualified name ("" when it has none) and the rest.
struct QualifiedName {
    std::string_view prefix;
    std::string_view local;
};
[[nodiscard]] QualifiedName split_qualified_name(std::string_view name);

// Tracks xmlns and xmlns:p declarations through the reader's events. Feed it every event in order
// with track(); after that call the scope is the one of the event just tracked: a Start's or an
// Empty's own declarations apply to its name and attributes, and an End's element still has its
// declarations until the next event. Lookups cost the same however many prefixes are declared.
class XmlNamespaceScope {
public:
    XmlNamespaceScope();

    // Brings the declarations of a Start or Empty into scope and leaves those of the element an
    // End closes (or of the last Empty) at the next call. Malformed attributes are passed over.
    void track(const XmlEvent& event);

    // The URI the prefix is bound to ("" asks for the default namespace); nothing when the prefix
    // is not declared, or for the default namespace when there is none or it was undeclared.
    [[nodiscard]] std::optional<std::string_view> uri_of(std::string_view prefix) const;

    // An element's name: an unprefixed name takes the default namespace. Nothing when its prefix
    // is not declared.
    [[nodiscard]] std::optional<ExpandedName> element_name(std::string_view qualified) const;

    // An attribute's name: an unprefixed attribute is in no namespace. Nothing when its prefix is
    // not declared; xmlns declarations themselves are not attributes here and also give nothing.
    [[nodiscard]] std::optional<ExpandedName> attribute_name(std::string_view qualified) const;

    // A prefix bound to the URI in scope ("" for the default namespace), preferring the one
    // declared innermost; nothing when no prefix in scope names that URI in a name written with it.
    [[nodiscard]] std::optional<std::string_view> prefix_for(std::string_view uri) const;

private:
    struct TransparentHash {
        using is_transparent = void;
        [[nodiscard]] std::size_t operator()(std::string_view text) const noexcept {
            return std::hash<std::string_view>{}(text);
        }
    };
    using Bindings =
        std::unordered_map<std::string, std::vector<std::string>, TransparentHash, std::equal_to<>>;

    void declare(std::string_view prefix, std::string_view raw_uri);
    void leave_element();

    // Prefix ("" for the default) -> the URIs it was bound to, innermost last; an empty URI
    // undeclares the default namespace.
    Bindings by_prefix_;
    // URI -> the prefixes once bound to it, innermost last; a prefix is current only while
    // by_prefix_ still binds it to this URI.
    Bindings by_uri_;
    // The prefixes each open element declared, innermost element last.
    std::vector<std::vector<std::string>> declared_;
    // The last event was an End or an Empty whose declarations leave at the next call.
    bool leave_pending_ = false;
};

}  // namespace dovrelle

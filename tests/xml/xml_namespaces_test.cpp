#include "parser_xml/xml_namespaces.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "parser_xml/xml_attributes.hpp"

namespace dovrelle {
namespace {

// Each element and attribute of the text as "{uri}local", "?name" when its prefix is unbound;
// an End reports its element's name too, to show its declarations hold until it is passed.
std::vector<std::string> expanded_names(std::string_view xml) {
    // Each text is appended piece by piece: g++ 12 at -O3 takes "literal" + string for an
    // overlapping copy.
    const auto shown = [](const std::optional<ExpandedName>& name, std::string_view raw,
                          std::string text = {}) {
        text += name ? "{" : "?";
        text += name ? name->uri : raw;
        if (name) {
            text += '}';
            text += name->local;
        }
        return text;
    };
    std::vector<std::string> out;
    XmlReader reader(xml);
    XmlNamespaceScope scope;
    for (auto event = reader.next(); event && event->kind != XmlEventKind::Eof; event = reader.next()) {
        scope.track(*event);
        if (event->kind != XmlEventKind::Start && event->kind != XmlEventKind::Empty &&
            event->kind != XmlEventKind::End) {
            continue;
        }
        out.push_back(shown(scope.element_name(event->name), event->name));
        if (event->kind == XmlEventKind::End) {
            continue;
        }
        XmlAttributeReader attributes(*event);
        while (auto attribute = attributes.next()) {
            const std::string_view key = (*attribute)->key;
            if (key != "xmlns" && !key.starts_with("xmlns:")) {
                out.push_back(shown(scope.attribute_name(key), key, "@"));
            }
        }
    }
    return out;
}

TEST(XmlNamespaceScope, ResolvesNamesByTheDeclarationsInScope) {
    struct Case {
        const char* xml;
        std::vector<std::string> names;
    };
    const Case cases[] = {
        // Any prefix, or none, names the same namespace.
        {R"(<p:a xmlns:p="u"><q:b xmlns:q="u"/><b xmlns="u"/></p:a>)", {"{u}a", "{u}b", "{u}b", "{u}a"}},
        // An inner declaration shadows an outer one until its element ends, its End included.
        {R"(<p:a xmlns:p="u"><p:b xmlns:p="v"><p:c/></p:b><p:d/></p:a>)",
         {"{u}a", "{v}b", "{v}c", "{v}b", "{u}d", "{u}a"}},
        // An Empty's declarations apply to it alone.
        {R"(<a><p:b xmlns:p="u"/><p:c/></a>)", {"{}a", "{u}b", "?p:c", "{}a"}},
        // The default namespace applies to elements, not to unprefixed attributes; xmlns="" undeclares it.
        {R"(<a xmlns="u" k="1" p:k="2" xmlns:p="v"><b xmlns=""/></a>)",
         {"{u}a", "@{}k", "@{v}k", "{}b", "{u}a"}},
        // xml: is bound without a declaration; references in a URI are read.
        {R"(<a xml:lang="de" xmlns:p="x&amp;y"><p:b/></a>)",
         {"{}a", "@{http://www.w3.org/XML/1998/namespace}lang", "{x&y}b", "{}a"}},
        // xmlns:p="" binds nothing.
        {R"(<a xmlns:p=""><p:b/></a>)", {"{}a", "?p:b", "{}a"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(expanded_names(c.xml), c.names) << c.xml;
    }
}

TEST(XmlNamespaceScope, FindsAPrefixStillBoundToAUri) {
    XmlReader reader(R"(<p:a xmlns:p="u" xmlns:q="u"><b xmlns:q="v"><c/></b></p:a>)");
    XmlNamespaceScope scope;
    std::vector<std::string> prefixes;
    for (auto event = reader.next(); event && event->kind != XmlEventKind::Eof; event = reader.next()) {
        scope.track(*event);
        if (event->kind == XmlEventKind::Start || event->kind == XmlEventKind::Empty) {
            prefixes.emplace_back(scope.prefix_for("u").value_or("-"));
        }
    }
    // Inside <b>, q names v, so only p still names u.
    EXPECT_EQ(prefixes, (std::vector<std::string>{"q", "p", "p"}));
    EXPECT_EQ(scope.prefix_for("v"), std::nullopt);
}

}  // namespace
}  // namespace dovrelle

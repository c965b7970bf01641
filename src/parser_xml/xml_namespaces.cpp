#include "parser_xml/xml_namespaces.hpp"

#include <utility>

#include "parser_xml/xml_attributes.hpp"
#include "parser_xml/xml_escape.hpp"

namespace dovrelle {

namespace {

constexpr std::string_view k_xmlns = "xmlns";

// A declared prefix can name a new element or attribute only when a name written with it reads
// back as that prefix: a colon would split the name elsewhere, and a "/", quotation mark or ">"
// would end the name or the tag.
bool writable_prefix(std::string_view prefix) {
    return prefix.find_first_of(":/>\"'") == std::string_view::npos;
}

}  // namespace

QualifiedName split_qualified_name(std::string_view name) {
    const std::size_t colon = name.find(':');
    if (colon == std::string_view::npos) {
        return {{}, name};
    }
    return {name.substr(0, colon), name.substr(colon + 1)};
}

XmlNamespaceScope::XmlNamespaceScope() {
    by_prefix_["xml"].emplace_back(k_xml_namespace);
    by_uri_[std::string(k_xml_namespace)].emplace_back("xml");
}

void XmlNamespaceScope::track(const XmlEvent& event) {
    if (leave_pending_) {
        leave_element();
        leave_pending_ = false;
    }
    if (event.kind == XmlEventKind::End) {
        leave_pending_ = true;
        return;
    }
    if (event.kind != XmlEventKind::Start && event.kind != XmlEventKind::Empty) {
        return;
    }
    declared_.emplace_back();
    XmlAttributeReader attributes(event);
    while (auto attribute = attributes.next()) {
        if (!*attribute) {
            continue;
        }
        const std::string_view key = (*attribute)->key;
        if (key == k_xmlns) {
            declare({}, (*attribute)->value);
        } else if (const QualifiedName name = split_qualified_name(key); name.prefix == k_xmlns) {
            declare(name.local, (*attribute)->value);
        }
    }
    leave_pending_ = event.kind == XmlEventKind::Empty;
}

void XmlNamespaceScope::declare(std::string_view prefix, std::string_view raw_uri) {
    // A value with a malformed reference is kept as written rather than dropping the binding.
    auto unescaped = unescape_xml(raw_uri);
    std::string uri = unescaped ? std::move(*unescaped) : std::string(raw_uri);
    if (!prefix.empty() && uri.empty()) {
        return;  // xmlns:p="" binds nothing in XML 1.0
    }
    by_uri_[uri].emplace_back(prefix);
    by_prefix_[std::string(prefix)].push_back(std::move(uri));
    declared_.back().emplace_back(prefix);
}

void XmlNamespaceScope::leave_element() {
    if (declared_.empty()) {
        return;
    }
    for (const std::string& prefix : declared_.back()) {
        const auto bound = by_prefix_.find(prefix);
        const auto named = by_uri_.find(bound->second.back());
        named->second.pop_back();
        if (named->second.empty()) {
            by_uri_.erase(named);
        }
        bound->second.pop_back();
        if (bound->second.empty()) {
            by_prefix_.erase(bound);
        }
    }
    declared_.pop_back();
}

std::optional<std::string_view> XmlNamespaceScope::uri_of(std::string_view prefix) const {
    const auto bound = by_prefix_.find(prefix);
    if (bound == by_prefix_.end() || bound->second.back().empty()) {
        return std::nullopt;
    }
    return std::string_view(bound->second.back());
}

std::optional<ExpandedName> XmlNamespaceScope::element_name(std::string_view qualified) const {
    const QualifiedName name = split_qualified_name(qualified);
    const std::optional<std::string_view> uri = uri_of(name.prefix);
    if (!uri && !name.prefix.empty()) {
        return std::nullopt;
    }
    return ExpandedName{uri.value_or(std::string_view{}), name.local};
}

std::optional<ExpandedName> XmlNamespaceScope::attribute_name(std::string_view qualified) const {
    const QualifiedName name = split_qualified_name(qualified);
    if (qualified == k_xmlns || name.prefix == k_xmlns) {
        return std::nullopt;
    }
    if (name.prefix.empty()) {
        return ExpandedName{{}, name.local};
    }
    const std::optional<std::string_view> uri = uri_of(name.prefix);
    if (!uri) {
        return std::nullopt;
    }
    return ExpandedName{*uri, name.local};
}

std::optional<std::string_view> XmlNamespaceScope::prefix_for(std::string_view uri) const {
    const auto named = by_uri_.find(uri);
    if (named == by_uri_.end()) {
        return std::nullopt;
    }
    // A prefix re-bound further in to another URI no longer names this one.
    for (auto prefix = named->second.rbegin(); prefix != named->second.rend(); ++prefix) {
        if (uri_of(*prefix) == uri && writable_prefix(*prefix)) {
            return std::string_view(*prefix);
        }
    }
    return std::nullopt;
}

}  // namespace dovrelle

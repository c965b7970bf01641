#include "parser_writer/new_element.hpp"

#include <algorithm>

#include "parser_writer/exact_escape.hpp"

namespace dovrelle {

namespace {

std::string qualified(std::string_view prefix, std::string_view local) {
    std::string out(prefix);
    if (!out.empty()) {
        out += ':';
    }
    out += local;
    return out;
}

}  // namespace

NewElement::NewElement(const XmlNamespaceScope& scope, const NamespacedName& element) : scope_(scope) {
    name_ = qualified(prefix_for(element, true), element.local);
}

bool NewElement::usable(std::string_view prefix, std::string_view uri) const {
    return std::ranges::none_of(
        used_, [&](const auto& entry) { return entry.first == prefix && entry.second != uri; });
}

std::string NewElement::prefix_for(const NamespacedName& name, bool allow_default) {
    if (const auto in_scope = scope_.prefix_for(name.uri);
        in_scope && (allow_default || !in_scope->empty()) && usable(*in_scope, name.uri)) {
        used_.emplace_back(*in_scope, name.uri);
        return std::string(*in_scope);
    }
    if (const auto here = std::ranges::find_if(used_,
                                               [&](const auto& entry) {
                                                   return entry.second == name.uri &&
                                                          (allow_default || !entry.first.empty());
                                               });
        here != used_.end()) {
        return here->first;
    }
    // A prefix this element already uses for another namespace would change what that name means.
    std::string prefix(name.usual_prefix.empty() && !allow_default ? "ns" : name.usual_prefix);
    for (int n = 1; !usable(prefix, name.uri); ++n) {
        prefix = std::string(name.usual_prefix.empty() ? "ns" : name.usual_prefix) + std::to_string(n);
    }
    declarations_ += prefix.empty() ? " xmlns=\"" : " xmlns:" + prefix + "=\"";
    append_exact_attribute(declarations_, name.uri);
    declarations_ += '"';
    used_.emplace_back(prefix, name.uri);
    return prefix;
}

void NewElement::add_qualified_attribute(const NamespacedName& attribute, const NamespacedName& value) {
    const std::string key = qualified(prefix_for(attribute, false), attribute.local);
    const std::string text = qualified(prefix_for(value, false), value.local);
    attributes_ += ' ' + key + "=\"";
    append_exact_attribute(attributes_, text);
    attributes_ += '"';
}

std::string NewElement::write(std::string_view escaped_text) const {
    std::string out = "<" + name_ + declarations_ + attributes_ + ">";
    out += escaped_text;
    out += "</" + name_ + ">";
    return out;
}

}  // namespace dovrelle

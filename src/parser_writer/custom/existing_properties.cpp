#include "parser_writer/custom/existing_properties.hpp"

#include <map>

#include "core/text.hpp"
#include "parser_parts/custom/property_name.hpp"
#include "parser_writer/custom/custom_layout.hpp"
#include "parser_xml/local_name.hpp"
#include "parser_xml/xml_attributes.hpp"
#include "parser_xml/xml_escape.hpp"
#include "parser_xml/xml_reader.hpp"

namespace dovrelle {

namespace {

// A namespace declaration as written: the prefix it binds ("" for the default namespace) and the
// attribute itself, so that it can be copied onto another tag.
struct Declaration {
    std::string_view prefix;
    std::string_view value;
    std::string_view attribute;
};

std::string_view prefix_of(std::string_view name) {
    const std::size_t colon = name.find(':');
    return colon == std::string_view::npos ? std::string_view() : name.substr(0, colon);
}

// The declarations of every open element, outermost first.
class NamespaceScopes {
public:
    void open(const XmlEvent& tag) {
        std::vector<Declaration>& scope = scopes_.emplace_back();
        XmlAttributeReader attributes(tag);
        while (auto attribute = attributes.next()) {
            if (!*attribute) {
                continue;
            }
            const std::string_view key = (*attribute)->key;
            if (key != "xmlns" && !key.starts_with("xmlns:")) {
                continue;
            }
            const std::string_view value = (*attribute)->value;
            // From the key to the closing quotation mark, which follows the value.
            const std::string_view attribute_text(
                key.data(), static_cast<std::size_t>(value.data() - key.data()) + value.size() + 1);
            scope.push_back({key == "xmlns" ? std::string_view() : key.substr(6), value, attribute_text});
        }
    }
    void close() { scopes_.pop_back(); }
    [[nodiscard]] std::size_t depth() const { return scopes_.size(); }

    // The innermost declaration of `prefix` among the scopes below `limit`.
    [[nodiscard]] const Declaration* find(std::string_view prefix, std::size_t limit) const {
        for (std::size_t scope = limit; scope-- > 0;) {
            for (const Declaration& declaration : scopes_[scope]) {
                if (declaration.prefix == prefix) {
                    return &declaration;
                }
            }
        }
        return nullptr;
    }

private:
    std::vector<std::vector<Declaration>> scopes_;
};

// What the generated root binds a prefix to.
std::optional<std::string_view> generated_binding(std::string_view prefix) {
    if (prefix.empty()) {
        return k_custom_properties_namespace;
    }
    if (prefix == "vt") {
        return k_variant_types_namespace;
    }
    return std::nullopt;
}

// The property being read.
struct OpenProperty {
    std::size_t start = 0;
    // The scope depth outside the property: its own start tag's scope and those within come after.
    std::size_t outside = 0;
    // A property, not another element of the root.
    bool property = false;
    ExistingProperty record;
    std::map<std::string_view, std::string_view> needed;
};

// Records the declarations a tag inside the property needs from outside it: those of the prefixes
// its name and attributes use that nothing within the property declares, where the outside binds
// them otherwise than the generated root. A prefix nothing binds was unbound before and stays so.
void note_prefixes(OpenProperty& open, const NamespaceScopes& scopes, const XmlEvent& tag) {
    const auto need = [&](std::string_view prefix) {
        if (prefix == "xml" || prefix == "xmlns" ||
            scopes.find(prefix, scopes.depth()) != scopes.find(prefix, open.outside)) {
            return;
        }
        const Declaration* outside = scopes.find(prefix, open.outside);
        if (outside == nullptr) {
            return;
        }
        const auto resolved = unescape_xml(outside->value);
        if (resolved && generated_binding(prefix) == std::string_view(*resolved)) {
            return;
        }
        open.needed.emplace(prefix, outside->attribute);
    };
    need(prefix_of(tag.name));
    XmlAttributeReader attributes(tag);
    while (auto attribute = attributes.next()) {
        if (!*attribute) {
            continue;
        }
        const std::string_view prefix = prefix_of((*attribute)->key);
        if (!prefix.empty()) {
            need(prefix);
        }
    }
}

void finish(OpenProperty& open, std::string_view xml, std::size_t end, std::vector<ExistingProperty>& out) {
    ExistingProperty record = std::move(open.record);
    record.bytes = xml.substr(open.start, end - open.start);
    for (const auto& [prefix, attribute] : open.needed) {
        record.declarations += ' ';
        record.declarations += attribute;
    }
    out.push_back(std::move(record));
}

DocxError unreadable(std::string message, std::size_t offset) {
    return DocxError::xml(XmlError{std::move(message), offset}.text());
}

}  // namespace

bool ExistingProperty::shown() const { return name && value && !trim_unicode_whitespace(*value).empty(); }

DocxResult<std::vector<ExistingProperty>> read_existing_properties(std::string_view xml) {
    std::vector<ExistingProperty> out;
    XmlReader reader(xml);
    NamespaceScopes scopes;
    std::optional<OpenProperty> open;
    for (;;) {
        auto event = reader.next();
        if (!event) {
            return std::unexpected(DocxError::xml(event.error().text()));
        }
        const std::size_t end = event->offset + event->raw.size();
        switch (event->kind) {
            case XmlEventKind::Eof:
                if (open) {
                    return std::unexpected(unreadable(open->property ? "the part ends inside a property"
                                                                     : "the part ends inside an element",
                                                      open->start));
                }
                return out;
            case XmlEventKind::Start:
            case XmlEventKind::Empty: {
                const bool property = event->name == "property";
                if (open && property) {
                    if (open->property && event->kind == XmlEventKind::Start) {
                        return std::unexpected(unreadable("a property inside a property", event->offset));
                    }
                    // An element that wraps properties is not carried: its properties are, each
                    // on its own, so that edits still find them.
                    if (!open->property) {
                        open.reset();
                    }
                }
                scopes.open(*event);
                // The root's own elements are carried whole; properties anywhere.
                if (!open && (property || scopes.depth() == 2)) {
                    open.emplace();
                    open->start = event->offset;
                    open->outside = scopes.depth() - 1;
                    open->property = property;
                    if (property) {
                        open->record.name = custom_property_name(*event);
                    }
                    open->record.numbered = local_name(event->name) == "property";
                }
                if (open) {
                    note_prefixes(*open, scopes, *event);
                    if (event->kind == XmlEventKind::Start && event->name.starts_with("vt:")) {
                        open->record.type = utf8_lossy(event->name.substr(3));
                    }
                }
                if (event->kind == XmlEventKind::Empty) {
                    scopes.close();
                    if (open && open->start == event->offset) {
                        finish(*open, xml, end, out);
                        open.reset();
                    }
                }
                break;
            }
            case XmlEventKind::End:
                scopes.close();
                if (open && scopes.depth() == open->outside) {
                    finish(*open, xml, end, out);
                    open.reset();
                }
                break;
            case XmlEventKind::Text:
                if (open) {
                    open->record.value = unescape_xml(event->content).value_or(std::string());
                }
                break;
            default:
                break;
        }
    }
}

}  // namespace dovrelle

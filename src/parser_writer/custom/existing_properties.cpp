#include "parser_writer/custom/existing_properties.hpp"

#include <utility>

#include "core/text.hpp"
#include "parser_parts/custom/property_name.hpp"
#include "parser_writer/custom/custom_layout.hpp"
#include "parser_xml/xml_escape.hpp"
#include "parser_xml/xml_namespaces.hpp"

namespace dovrelle {

namespace {

DocxError unreadable(std::string message, std::size_t offset) {
    return DocxError::xml(XmlError{std::move(message), offset}.text());
}

std::optional<std::string> owned(std::optional<std::string_view> text) {
    return text ? std::optional<std::string>(*text) : std::nullopt;
}

std::string_view vt_namespace(bool strict) { return strict ? k_variant_types_strict_ns : k_variant_types_ns; }

// The property being read, with the elements open inside it.
class OpenProperty {
public:
    OpenProperty(const XmlEvent& tag, const ExpandedName& name, const XmlNamespaceScope& scope) {
        property_.name = custom_property_name(tag);
        property_.strict = name.uri == k_custom_properties_strict_ns;
        property_.vt_prefix = owned(scope.prefix_for(vt_namespace(property_.strict)));
        open(tag, name.local, false);
    }

    void add_element(const XmlEvent& tag, const std::optional<ExpandedName>& name) {
        const bool value_element = name && is_variant_types_ns(name->uri);
        if (value_element) {
            has_value_element_ = true;
            if (tag.kind == XmlEventKind::Start) {
                property_.type = utf8_lossy(name->local);
            }
        }
        open(tag, name ? name->local : tag.name, value_element);
    }

    // Bytes between two events inside the property: blanks of the innermost open element.
    void add_gap(std::size_t from, std::size_t to) {
        if (to > from) {
            innermost().content.push_back({from, to - from});
        }
    }

    void add_text(const XmlEvent& text) {
        const std::size_t holder = open_.back();
        innermost().content.push_back({text.offset, text.raw.size()});
        Shown shown{holder, {text.offset, text.raw.size()}, std::string(text.content)};
        if (text.kind == XmlEventKind::Text) {
            auto unescaped = unescape_xml(text.content);
            shown.value = unescaped ? std::move(*unescaped) : std::string();
        }
        if (property_.elements[holder].value_element) {
            in_value_element_ = shown;
        } else if (holder == 0) {
            direct_ = shown;
        }
    }

    // Closes the innermost element; true when that was the property itself.
    bool close(std::size_t end_tag_offset) {
        innermost().end_tag = end_tag_offset;
        open_.pop_back();
        return open_.empty();
    }

    // Text directly in the property is its value only while it holds no value element: after
    // one, it stands outside every value.
    ExistingProperty finish() && {
        const std::optional<Shown>& shown = has_value_element_ ? in_value_element_ : direct_;
        if (shown) {
            property_.shown_element = shown->element;
            property_.shown_text = shown->range;
            property_.value = shown->value;
        }
        return std::move(property_);
    }

private:
    struct Shown {
        std::size_t element = 0;
        ByteRange range;
        std::string value;
    };

    PropertyElement& innermost() { return property_.elements[open_.back()]; }

    void open(const XmlEvent& tag, std::string_view local, bool value_element) {
        PropertyElement element;
        element.tag = tag;
        element.local = local;
        element.value_element = value_element;
        if (!open_.empty()) {
            element.parent = open_.back();
            innermost().has_children = true;
        }
        property_.elements.push_back(std::move(element));
        if (tag.kind == XmlEventKind::Start) {
            open_.push_back(property_.elements.size() - 1);
        }
    }

    ExistingProperty property_;
    std::vector<std::size_t> open_;
    bool has_value_element_ = false;
    std::optional<Shown> in_value_element_;
    std::optional<Shown> direct_;
};

CustomRoot read_root(const XmlEvent& tag, const std::optional<ExpandedName>& name,
                     const XmlNamespaceScope& scope) {
    CustomRoot root;
    root.tag = tag;
    root.strict = name && name->uri == k_custom_properties_strict_ns;
    root.property_prefix =
        owned(scope.prefix_for(root.strict ? k_custom_properties_strict_ns : k_custom_properties_ns));
    root.vt_prefix = owned(scope.prefix_for(vt_namespace(root.strict)));
    return root;
}

}  // namespace

bool ExistingProperty::shown() const { return name && value && !trim_unicode_whitespace(*value).empty(); }

DocxResult<CustomPartLayout> read_custom_part(std::string_view xml) {
    CustomPartLayout part;
    XmlReader reader(xml);
    XmlNamespaceScope scope;
    std::optional<OpenProperty> open;
    std::size_t open_start = 0;
    std::size_t depth = 0;
    std::size_t previous_end = 0;
    for (;;) {
        auto event = reader.next();
        if (!event) {
            return std::unexpected(DocxError::xml(event.error().text()));
        }
        scope.track(*event);
        if (open) {
            open->add_gap(previous_end, event->offset);
        }
        previous_end = event->offset + event->raw.size();
        switch (event->kind) {
            case XmlEventKind::Eof:
                if (open) {
                    return std::unexpected(unreadable("the part ends inside a property", open_start));
                }
                if (depth > 0) {
                    return std::unexpected(unreadable("the part ends inside an element", event->offset));
                }
                return part;
            case XmlEventKind::Start:
            case XmlEventKind::Empty: {
                const auto name = scope.element_name(event->name);
                const bool property = name && name->local == "property" && is_custom_properties_ns(name->uri);
                if (depth == 0 && !part.root) {
                    part.root = read_root(*event, name, scope);
                    // Whatever its namespace: a property added inside it would stand in a property
                    // for any reader that matches names alone.
                    part.root->is_property = split_qualified_name(event->name).local == "property";
                }
                if (event->kind == XmlEventKind::Start) {
                    ++depth;
                }
                if (open) {
                    if (property && event->kind == XmlEventKind::Start) {
                        return std::unexpected(unreadable("a property inside a property", event->offset));
                    }
                    open->add_element(*event, name);
                } else if (property) {
                    open.emplace(*event, *name, scope);
                    open_start = event->offset;
                    if (event->kind == XmlEventKind::Empty) {
                        part.properties.push_back(std::move(*open).finish());
                        open.reset();
                    }
                }
                break;
            }
            case XmlEventKind::End:
                --depth;
                if (depth == 0 && part.root && part.root->end_tag == 0) {
                    part.root->end_tag = event->offset;
                }
                if (open && open->close(event->offset)) {
                    part.properties.push_back(std::move(*open).finish());
                    open.reset();
                }
                break;
            case XmlEventKind::Text:
            case XmlEventKind::CData:
                if (open) {
                    open->add_text(*event);
                }
                break;
            default:
                break;
        }
    }
}

}  // namespace dovrelle

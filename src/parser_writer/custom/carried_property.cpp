#include "parser_writer/custom/carried_property.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "core/value_checks.hpp"
#include "parser_writer/custom/custom_layout.hpp"
#include "parser_writer/exact_escape.hpp"
#include "parser_writer/splices.hpp"
#include "parser_xml/xml_attributes.hpp"
#include "parser_xml/xml_reader.hpp"

namespace dovrelle {

namespace {

constexpr std::size_t k_no_element = static_cast<std::size_t>(-1);

struct Range {
    std::size_t at = 0;
    std::size_t length = 0;
};

// One element of the property, offsets counted from the start of the property's bytes.
struct Element {
    XmlEvent tag;
    std::size_t parent = k_no_element;
    bool has_children = false;
    // Its text as XML readers see it: blanks, texts and CDATA sections directly inside.
    std::vector<Range> content;
    std::size_t end_tag = 0;

    [[nodiscard]] bool is_value_element() const { return tag.name.starts_with("vt:"); }
    [[nodiscard]] std::size_t content_start() const { return tag.offset + tag.raw.size(); }
};

// The elements of a property (the property itself first) and the text the loader shows.
struct PropertyLayout {
    std::vector<Element> elements;
    std::size_t shown_text_element = k_no_element;
    Range shown_text;
};

// The bytes were read whole before, so they read again without an error.
PropertyLayout read_layout(std::string_view bytes) {
    PropertyLayout layout;
    XmlReader reader(bytes);
    std::vector<std::size_t> open;
    std::size_t previous_end = 0;
    for (auto event = reader.next(); event && event->kind != XmlEventKind::Eof; event = reader.next()) {
        if (!open.empty() && event->offset > previous_end) {
            layout.elements[open.back()].content.push_back({previous_end, event->offset - previous_end});
        }
        previous_end = event->offset + event->raw.size();
        const Range range{event->offset, event->raw.size()};
        switch (event->kind) {
            case XmlEventKind::Start:
            case XmlEventKind::Empty: {
                Element element;
                element.tag = *event;
                element.parent = open.empty() ? k_no_element : open.back();
                if (element.parent != k_no_element) {
                    layout.elements[element.parent].has_children = true;
                }
                layout.elements.push_back(std::move(element));
                if (event->kind == XmlEventKind::Start) {
                    open.push_back(layout.elements.size() - 1);
                }
                break;
            }
            case XmlEventKind::End:
                layout.elements[open.back()].end_tag = event->offset;
                open.pop_back();
                break;
            case XmlEventKind::Text:
                layout.shown_text_element = open.back();
                layout.shown_text = range;
                layout.elements[open.back()].content.push_back(range);
                break;
            case XmlEventKind::CData:
                layout.elements[open.back()].content.push_back(range);
                break;
            default:
                break;
        }
    }
    return layout;
}

// Where a property without text takes a value: its last value element that holds no element (a
// vector or an array would become a vector holding text), or the property itself when it holds
// no element at all.
std::optional<std::size_t> empty_value_slot(const PropertyLayout& layout) {
    for (std::size_t i = layout.elements.size(); i-- > 1;) {
        const Element& element = layout.elements[i];
        if (element.is_value_element() && !element.has_children && element.tag.name != "vt:vector" &&
            element.tag.name != "vt:array") {
            return i;
        }
    }
    if (!layout.elements.front().has_children) {
        return 0;
    }
    return std::nullopt;
}

std::string quoted(std::string_view text) { return fmt::format("{:?}", text); }

std::vector<Splice> pid_splices(const ExistingProperty& property, const XmlEvent& tag, int pid) {
    std::vector<Splice> splices;
    const std::size_t name_end = 1 + tag.name.size();
    // Another element of the root keeps its attributes as they are, a pid included.
    const auto attribute = property.numbered ? find_attribute(tag, "pid") : std::nullopt;
    std::string inserted = property.declarations;
    if (property.numbered && !attribute) {
        inserted += fmt::format(" pid=\"{}\"", pid);
    }
    if (!inserted.empty()) {
        splices.push_back({name_end, 0, std::move(inserted)});
    }
    if (attribute) {
        splices.push_back({static_cast<std::size_t>(attribute->value.data() - property.bytes.data()),
                           attribute->value.size(), std::to_string(pid)});
    }
    return splices;
}

// The splices that put the edit's value where the loader reads it, dropping the rest of that
// element's text, and change the type when the edit asks for another one.
Result<std::vector<Splice>> value_splices(const PropertyLayout& layout, const ExistingProperty& property,
                                          std::string_view name, const CustomPropertyUpdate& edit) {
    const bool has_text = layout.shown_text_element != k_no_element;
    const auto found = has_text ? std::optional(layout.shown_text_element) : empty_value_slot(layout);
    if (!found) {
        return std::unexpected(Error::plain(
            fmt::format("Cannot save custom property {}: it holds no value element the new value can go into",
                        quoted(name))));
    }
    const Element& slot = layout.elements[*found];
    const std::string current =
        slot.is_value_element() ? std::string(slot.tag.name.substr(3)) : property.type;
    const std::string target =
        edit.vt_type.value_or(!has_text && *found == 0 ? std::string(k_default_custom_type) : current);

    // A new type goes on the value element itself, or on one wrapped around the value when it
    // stands in the property alone; inside a vector or other structure it would break it.
    const bool rename = target != current && slot.is_value_element() && slot.parent == 0;
    const bool wrap = target != current && *found == 0 && !slot.has_children;
    if (target != current && !rename && !wrap) {
        const std::string_view holder =
            slot.parent == k_no_element ? slot.tag.name : layout.elements[slot.parent].tag.name;
        return std::unexpected(Error::plain(
            fmt::format("Cannot change custom property {} to type {}: its value stands inside <{}>",
                        quoted(name), target, holder)));
    }
    if (auto fits = check_custom_value(name, target, edit.value); !fits) {
        return std::unexpected(fits.error());
    }

    std::string value = exact_text(edit.value);
    if (wrap) {
        value = fmt::format("<vt:{0}>{1}</vt:{0}>", target, value);
    }
    const std::string element_name = rename ? "vt:" + target : std::string(slot.tag.name);

    std::vector<Splice> splices;
    if (rename) {
        splices.push_back({slot.tag.offset + 1, slot.tag.name.size(), element_name});
    }
    if (slot.tag.kind == XmlEventKind::Empty) {
        splices.push_back(open_empty_tag(slot.tag, value, element_name));
        return splices;
    }
    if (!has_text) {
        splices.push_back({slot.content_start(), 0, value});
    }
    for (const Range& piece : slot.content) {
        const bool shown = has_text && piece.at == layout.shown_text.at;
        splices.push_back({piece.at, piece.length, shown ? value : std::string()});
    }
    if (rename) {
        splices.push_back({slot.end_tag + 2, slot.tag.name.size(), element_name});
    }
    return splices;
}

XmlEvent property_tag(std::string_view bytes) {
    XmlReader reader(bytes);
    return *reader.next();
}

std::string spliced(std::string_view bytes, std::vector<Splice> splices) {
    std::stable_sort(splices.begin(), splices.end(),
                     [](const Splice& a, const Splice& b) { return a.at < b.at; });
    return apply_splices(bytes, splices);
}

}  // namespace

std::string carried_property(const ExistingProperty& property, int pid) {
    return spliced(property.bytes, pid_splices(property, property_tag(property.bytes), pid));
}

Result<std::string> carried_property(const ExistingProperty& property, int pid, std::string_view name,
                                     const CustomPropertyUpdate& edit) {
    const PropertyLayout layout = read_layout(property.bytes);
    auto splices = value_splices(layout, property, name, edit);
    if (!splices) {
        return std::unexpected(std::move(splices.error()));
    }
    std::vector<Splice> all = pid_splices(property, layout.elements.front().tag, pid);
    all.insert(all.end(), std::make_move_iterator(splices->begin()), std::make_move_iterator(splices->end()));
    return spliced(property.bytes, std::move(all));
}

Result<void> check_custom_value(std::string_view name, std::string_view type, std::string_view value) {
    if (const auto problem = custom_value_problem(type, value)) {
        return std::unexpected(Error::plain(
            fmt::format("Cannot save custom property {} of type {}: {}", quoted(name), type, *problem)));
    }
    return {};
}

}  // namespace dovrelle

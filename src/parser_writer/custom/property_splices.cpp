#include "parser_writer/custom/property_splices.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <optional>
#include <string>

#include "core/value_checks.hpp"
#include "parser_writer/custom/custom_layout.hpp"
#include "parser_writer/exact_escape.hpp"
#include "parser_xml/xml_attributes.hpp"
#include "parser_xml/xml_escape.hpp"

namespace dovrelle {

namespace {

std::string quoted(std::string_view text) { return fmt::format("{:?}", text); }

bool is_vector_like(const PropertyElement& element) {
    return element.local == "vector" || element.local == "array";
}

// Where a property without text takes a value: its last value element that holds no element (a
// vector or an array would become a vector holding text), or the property itself when it holds
// no element at all.
std::optional<std::size_t> empty_value_slot(const ExistingProperty& property) {
    for (std::size_t i = property.elements.size(); i-- > 1;) {
        const PropertyElement& element = property.elements[i];
        if (element.value_element && !element.has_children && !is_vector_like(element)) {
            return i;
        }
    }
    if (!property.elements.front().has_children) {
        return 0;
    }
    return std::nullopt;
}

// A value element put around a value that stands in the property alone, in the prefix the
// property has for the variant types, declared on the element when it has none.
std::string wrapped_value(const ExistingProperty& property, std::string_view type, std::string_view value) {
    if (property.vt_prefix) {
        const std::string qualified =
            property.vt_prefix->empty() ? std::string(type) : *property.vt_prefix + ':' + std::string(type);
        return fmt::format("<{0}>{1}</{0}>", qualified, value);
    }
    const std::string_view uri = property.strict ? k_variant_types_strict_ns : k_variant_types_ns;
    return fmt::format("<vt:{0} xmlns:vt=\"{1}\">{2}</vt:{0}>", type, uri, value);
}

std::string renamed(const PropertyElement& element, std::string_view type) {
    const std::string_view name = element.tag.name;
    return std::string(name.substr(0, name.size() - element.local.size())) + std::string(type);
}

// Text that the loader cannot resolve would be dropped unseen; refused so the user learns why.
Result<void> check_replaceable(std::string_view part, const PropertyElement& slot, std::string_view name) {
    for (const ByteRange& piece : slot.content) {
        const std::string_view text = part.substr(piece.at, piece.length);
        if (text.starts_with("<![CDATA[") || text.find('&') == std::string_view::npos) {
            continue;
        }
        if (!unescape_xml(text)) {
            return std::unexpected(DocxError::xml(fmt::format(
                "{} cannot be edited in place: the value of custom property {} holds a reference that "
                "cannot be resolved at byte offset {}",
                k_custom_part_path, quoted(name), piece.at)));
        }
    }
    return {};
}

}  // namespace

void append_pid_splices(std::vector<Splice>& out, const ExistingProperty& property, int pid) {
    const XmlEvent& tag = property.elements.front().tag;
    const std::string text = std::to_string(pid);
    if (const auto attribute = find_attribute(tag, "pid")) {
        if (attribute->value != text) {
            const auto at = tag.offset + static_cast<std::size_t>(attribute->value.data() - tag.raw.data());
            out.push_back({at, attribute->value.size(), text});
        }
        return;
    }
    out.push_back({tag.offset + 1 + tag.name.size(), 0, fmt::format(" pid=\"{}\"", pid)});
}

Result<void> append_value_splices(std::vector<Splice>& out, std::string_view part,
                                  const ExistingProperty& property, std::string_view name,
                                  const CustomPropertyUpdate& edit) {
    const bool has_text = property.shown_element != k_no_element;
    const auto found = has_text ? std::optional(property.shown_element) : empty_value_slot(property);
    if (!found) {
        return std::unexpected(Error::plain(
            fmt::format("Cannot save custom property {}: it holds no value element the new value can go into",
                        quoted(name))));
    }
    const PropertyElement& slot = property.elements[*found];
    const std::string current = slot.value_element ? std::string(slot.local) : property.type;
    const std::string target =
        edit.vt_type.value_or(!has_text && *found == 0 ? std::string(k_default_custom_type) : current);

    // A new type goes on the value element itself, or on one wrapped around the value when it
    // stands in the property alone; inside a vector or other structure it would break it.
    const bool rename = target != current && slot.value_element && slot.parent == 0;
    const bool wrap = target != current && *found == 0 && !slot.has_children;
    if (target != current && !rename && !wrap) {
        const std::string_view holder =
            slot.parent == k_no_element ? slot.tag.name : property.elements[slot.parent].tag.name;
        return std::unexpected(Error::plain(
            fmt::format("Cannot change custom property {} to type {}: its value stands inside <{}>",
                        quoted(name), target, holder)));
    }
    if (auto fits = check_custom_value(name, target, edit.value); !fits) {
        return fits;
    }
    if (auto replaceable = check_replaceable(part, slot, name); !replaceable) {
        return replaceable;
    }

    std::string value = exact_text(edit.value);
    if (wrap) {
        value = wrapped_value(property, target, value);
    }
    const std::string element_name = rename ? renamed(slot, target) : std::string(slot.tag.name);

    std::vector<Splice> splices;
    if (rename) {
        splices.push_back({slot.tag.offset + 1, slot.tag.name.size(), element_name});
    }
    if (slot.tag.kind == XmlEventKind::Empty) {
        splices.push_back(open_empty_tag(slot.tag, value, element_name));
    } else {
        if (!has_text) {
            splices.push_back({slot.content_start(), 0, value});
        }
        for (const ByteRange& piece : slot.content) {
            const bool shown = has_text && piece.at == property.shown_text.at;
            splices.push_back({piece.at, piece.length, shown ? value : std::string()});
        }
        if (rename) {
            splices.push_back({slot.end_tag + 2, slot.tag.name.size(), element_name});
        }
    }
    std::stable_sort(splices.begin(), splices.end(),
                     [](const Splice& a, const Splice& b) { return a.at < b.at; });
    out.insert(out.end(), std::make_move_iterator(splices.begin()), std::make_move_iterator(splices.end()));
    return {};
}

Result<void> check_custom_value(std::string_view name, std::string_view type, std::string_view value) {
    if (const auto problem = custom_value_problem(type, value)) {
        return std::unexpected(Error::plain(
            fmt::format("Cannot save custom property {} of type {}: {}", quoted(name), type, *problem)));
    }
    return {};
}

}  // namespace dovrelle

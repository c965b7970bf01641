#include "parser_writer/custom/existing_properties.hpp"

#include <set>

#include "core/text.hpp"
#include "parser_parts/custom/property_name.hpp"
#include "parser_xml/xml_attributes.hpp"
#include "parser_xml/xml_escape.hpp"
#include "parser_xml/xml_reader.hpp"

namespace dovrelle {

namespace {

// The property being read: what the merge record takes from it, and whether that record tells
// the whole property. It does only for a start tag, one "vt:" element directly inside it holding
// one text, and nothing else but comments.
struct OpenProperty {
    std::size_t start = 0;
    XmlEvent tag;
    ExistingProperty record;
    std::size_t depth = 1;
    int value_elements = 0;
    int texts = 0;
    bool other_content = false;
    // Namespace prefixes the property's tags use, and those its own tags declare.
    std::set<std::string_view> used_prefixes;
    std::set<std::string_view> declared_prefixes;
};

std::string_view prefix_of(std::string_view name) {
    const std::size_t colon = name.find(':');
    return colon == std::string_view::npos ? std::string_view() : name.substr(0, colon);
}

void note_prefixes(OpenProperty& open, const XmlEvent& tag) {
    if (const auto prefix = prefix_of(tag.name); !prefix.empty()) open.used_prefixes.insert(prefix);
    XmlAttributeReader attributes(tag);
    while (auto attribute = attributes.next()) {
        if (!*attribute) continue;
        const std::string_view key = (*attribute)->key;
        const std::string_view prefix = prefix_of(key);
        if (prefix == "xmlns") {
            open.declared_prefixes.insert(key.substr(6));
        } else if (!prefix.empty()) {
            open.used_prefixes.insert(prefix);
        }
    }
}

// Carried bytes land under the generated root, which declares only "vt"; a property that relies
// on another prefix bound outside it would make the generated part namespace-broken.
bool prefixes_resolve(const OpenProperty& open) {
    for (const std::string_view prefix : open.used_prefixes) {
        if (prefix != "vt" && prefix != "xml" && !open.declared_prefixes.contains(prefix)) return false;
    }
    return true;
}

bool regenerable(const OpenProperty& open) {
    return open.record.name && open.record.type && open.record.value && open.value_elements == 1 &&
           open.texts == 1 && !open.other_content;
}

// Locates the pid in the carried bytes: its value when the tag has one, else the end of the name.
void locate_pid(ExistingProperty& record, const XmlEvent& tag) {
    const std::string_view bytes = *record.carried;
    if (const auto pid = find_attribute(tag, "pid")) {
        record.has_pid = true;
        record.pid_at = static_cast<std::size_t>(pid->value.data() - bytes.data());
        record.pid_length = pid->value.size();
        return;
    }
    record.pid_at = static_cast<std::size_t>(tag.name.data() + tag.name.size() - bytes.data());
}

void finish(OpenProperty& open, std::string_view xml, std::size_t end, std::vector<ExistingProperty>& out) {
    ExistingProperty record = std::move(open.record);
    if (!regenerable(open)) {
        // Left out as the plain merge would leave it out, rather than written where it cannot stand.
        if (!prefixes_resolve(open)) return;
        record.carried = xml.substr(open.start, end - open.start);
        locate_pid(record, open.tag);
    }
    out.push_back(std::move(record));
}

// Updates the open property with one event met inside it.
void take_event(OpenProperty& open, const XmlEvent& event) {
    switch (event.kind) {
        case XmlEventKind::Start:
            ++open.depth;
            note_prefixes(open, event);
            if (event.name.starts_with("vt:")) {
                open.record.type = utf8_lossy(event.name.substr(3));
                ++open.value_elements;
                if (open.depth != 2) open.other_content = true;
            } else {
                open.other_content = true;
            }
            break;
        case XmlEventKind::Text: {
            ++open.texts;
            if (open.depth != 2) open.other_content = true;
            auto text = unescape_xml(event.content);
            if (text && !text->empty()) {
                open.record.value = std::move(*text);
            } else {
                open.other_content = true;
            }
            break;
        }
        case XmlEventKind::Comment:
        case XmlEventKind::ProcessingInstruction:
            break;
        default:
            open.other_content = true;
            break;
    }
}

OpenProperty open_property(const XmlEvent& tag) {
    OpenProperty open;
    open.start = tag.offset;
    open.tag = tag;
    open.record.name = custom_property_name(tag);
    note_prefixes(open, tag);
    return open;
}

}  // namespace

std::vector<ExistingProperty> read_existing_properties(std::string_view xml) {
    std::vector<ExistingProperty> out;
    XmlReader reader(xml);
    std::optional<OpenProperty> open;
    for (;;) {
        auto event = reader.next();
        if (!event || event->kind == XmlEventKind::Eof) return out;
        const std::size_t end = event->offset + event->raw.size();
        if (!open) {
            if (event->name != "property") continue;
            if (event->kind == XmlEventKind::Empty) {
                // A self-closing property has no value to regenerate; it is carried as written.
                OpenProperty empty = open_property(*event);
                empty.other_content = true;
                finish(empty, xml, end, out);
            } else if (event->kind == XmlEventKind::Start) {
                open = open_property(*event);
            }
            continue;
        }
        if (event->kind == XmlEventKind::End) {
            if (--open->depth == 0) {
                finish(*open, xml, end, out);
                open.reset();
            }
            continue;
        }
        take_event(*open, *event);
    }
}

std::string renumbered_property(const ExistingProperty& property, int pid) {
    const std::string_view bytes = *property.carried;
    std::string out(bytes.substr(0, property.pid_at));
    if (property.has_pid) {
        out += std::to_string(pid);
    } else {
        out += " pid=\"" + std::to_string(pid) + "\"";
    }
    out += bytes.substr(property.pid_at + property.pid_length);
    return out;
}

}  // namespace dovrelle

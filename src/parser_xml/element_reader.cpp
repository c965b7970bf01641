#include "parser_xml/element_reader.hpp"

#include <utility>

#include "parser_xml/xml_escape.hpp"

namespace dovrelle {

void XmlElementReader::OpenText::add_blanks(std::string_view blanks) {
    // White space before the first solid piece is trimmed as it comes.
    if (!text.empty()) {
        text += blanks;
        blank_tail += blanks.size();
    }
}

void XmlElementReader::OpenText::add_solid(std::string_view piece) {
    text += piece;
    blank_tail = 0;
}

XmlElementReader::XmlElementReader(std::string_view xml) : xml_(xml), reader_(xml) {}

std::expected<ElementEvent, XmlError> XmlElementReader::next() {
    auto read = reader_.next();
    if (!read) {
        return std::unexpected(std::move(read.error()));
    }
    ElementEvent out{*read, std::nullopt, std::nullopt, open_.size()};
    if (read->kind == XmlEventKind::Eof && !open_.empty()) {
        out.event.kind = XmlEventKind::End;
        out.event.name = open_.back().name;
        out.at_end_of_input = true;
    }
    const XmlEvent& event = out.event;
    const std::size_t at = event.kind == XmlEventKind::Eof ? xml_.size() : event.offset;
    // The reader trims texts; the blanks it leaves out between markup are still the element's text.
    if (!open_.empty() && at > previous_end_) {
        open_.back().add_blanks(xml_.substr(previous_end_, at - previous_end_));
    }
    previous_end_ = at + event.raw.size();
    scope_.track(event);
    switch (event.kind) {
        case XmlEventKind::Start:
            open_.push_back({event.name, {}, 0, true});
            out.depth = open_.size();
            out.name = scope_.element_name(event.name);
            break;
        case XmlEventKind::Empty:
            out.depth = open_.size() + 1;
            out.name = scope_.element_name(event.name);
            out.text.emplace();
            break;
        case XmlEventKind::End: {
            // The reader matched it with an open start tag.
            OpenText closed = std::move(open_.back());
            open_.pop_back();
            out.name = scope_.element_name(event.name);
            if (closed.resolvable) {
                closed.text.resize(closed.text.size() - closed.blank_tail);
                out.text = std::move(closed.text);
            }
            break;
        }
        case XmlEventKind::Text:
            if (!open_.empty()) {
                if (auto text = unescape_xml(event.content)) {
                    open_.back().add_solid(*text);
                } else {
                    open_.back().resolvable = false;
                }
            }
            break;
        case XmlEventKind::CData:
            if (!open_.empty()) {
                open_.back().add_solid(event.content);
            }
            break;
        default:
            break;
    }
    return out;
}

std::optional<ElementEvent> XmlElementReader::close_open_element() {
    if (open_.empty()) {
        return std::nullopt;
    }
    // Leaves the declarations of what ended last (a child just before the fault, or the element
    // closed by the previous call), so they never rename the element being closed.
    scope_.track(XmlEvent{XmlEventKind::Text, {}, {}, {}, {}, previous_end_});
    OpenText closed = std::move(open_.back());
    open_.pop_back();
    ElementEvent out{XmlEvent{XmlEventKind::End, {}, closed.name, {}, {}, previous_end_},
                     scope_.element_name(closed.name), std::nullopt, open_.size() + 1};
    if (closed.resolvable) {
        closed.text.resize(closed.text.size() - closed.blank_tail);
        out.text = std::move(closed.text);
    }
    scope_.track(out.event);
    return out;
}

}  // namespace dovrelle

#include "parser_xml/xml_reader.hpp"

#include <fmt/format.h>

#include <utility>

#include "core/text.hpp"

namespace dovrelle {

namespace {

constexpr std::string_view k_byte_order_mark = "\xEF\xBB\xBF";

// Names go into messages that end up in warning texts, which must stay valid UTF-8 and readable.
std::string shown_name(std::string_view name) {
    constexpr std::size_t k_longest = 80;
    if (name.size() > k_longest) {
        return utf8_lossy(name.substr(0, k_longest)) + "...";
    }
    return utf8_lossy(name);
}

bool starts_with_ignoring_case(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) {
        return false;
    }
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        char c = text[i];
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
        if (c != prefix[i]) {
            return false;
        }
    }
    return true;
}

}  // namespace

std::string XmlError::text() const { return fmt::format("{} at byte offset {}", message, offset); }

std::string_view trim_xml_whitespace(std::string_view text) {
    std::size_t first = 0;
    while (first < text.size() && is_xml_whitespace(text[first])) {
        ++first;
    }
    std::size_t last = text.size();
    while (last > first && is_xml_whitespace(text[last - 1])) {
        --last;
    }
    return text.substr(first, last - first);
}

XmlReader::XmlReader(std::string_view input) : input_(input) {
    if (input_.starts_with(k_byte_order_mark)) {
        pos_ = k_byte_order_mark.size();
    }
}

std::unexpected<XmlError> XmlReader::fail(std::string message, std::size_t offset) {
    failure_ = XmlError{std::move(message), offset};
    pos_ = input_.size();
    return std::unexpected(*failure_);
}

std::expected<XmlEvent, XmlError> XmlReader::next() {
    if (failure_) {
        return std::unexpected(*failure_);
    }
    // At most two rounds: white-space-only text is always followed by markup or the end.
    while (pos_ < input_.size()) {
        if (input_[pos_] == '<') {
            return read_markup();
        }
        std::size_t end = input_.find('<', pos_);
        if (end == std::string_view::npos) {
            end = input_.size();
        }
        const std::string_view text = trim_xml_whitespace(input_.substr(pos_, end - pos_));
        pos_ = end;
        if (text.empty()) {
            continue;
        }
        XmlEvent event;
        event.kind = XmlEventKind::Text;
        event.raw = text;
        event.content = text;
        event.offset = static_cast<std::size_t>(text.data() - input_.data());
        return event;
    }
    XmlEvent eof;
    eof.offset = input_.size();
    return eof;
}

std::expected<XmlEvent, XmlError> XmlReader::read_markup() {
    const std::string_view rest = input_.substr(pos_);
    if (rest.starts_with("<?")) {
        auto event = read_delimited(XmlEventKind::ProcessingInstruction, 2, "?>", "a processing instruction");
        if (event) {
            std::size_t target_end = 0;
            while (target_end < event->content.size() && !is_xml_whitespace(event->content[target_end])) {
                ++target_end;
            }
            if (event->content.substr(0, target_end) == "xml") {
                event->kind = XmlEventKind::Declaration;
            }
        }
        return event;
    }
    if (rest.starts_with("<!--")) {
        return read_delimited(XmlEventKind::Comment, 4, "-->", "a comment");
    }
    if (rest.starts_with("<![CDATA[")) {
        return read_delimited(XmlEventKind::CData, 9, "]]>", "a CDATA section");
    }
    if (starts_with_ignoring_case(rest, "<!DOCTYPE")) {
        return read_doctype();
    }
    if (rest.starts_with("<!")) {
        return fail("unknown markup after \"<!\"", pos_);
    }
    if (rest.starts_with("</")) {
        return read_end_tag();
    }
    return read_start_tag();
}

std::expected<XmlEvent, XmlError> XmlReader::read_delimited(XmlEventKind kind, std::size_t open_size,
                                                            std::string_view close, const char* what) {
    const std::size_t start = pos_;
    const std::size_t end = input_.find(close, start + open_size);
    if (end == std::string_view::npos) {
        return fail(fmt::format("unexpected end of input inside {}", what), start);
    }
    pos_ = end + close.size();
    XmlEvent event;
    event.kind = kind;
    event.raw = input_.substr(start, pos_ - start);
    event.content = input_.substr(start + open_size, end - start - open_size);
    event.offset = start;
    return event;
}

std::expected<XmlEvent, XmlError> XmlReader::read_doctype() {
    // The declaration is only skipped over, never interpreted: brackets of an internal subset,
    // quoted literals and comments inside the subset are stepped over so that a ">" in them does
    // not end the declaration early.
    const std::size_t start = pos_;
    constexpr std::size_t k_open = 9;  // "<!DOCTYPE"
    std::size_t i = start + k_open;
    std::size_t depth = 0;
    char quote = 0;
    while (i < input_.size()) {
        const char c = input_[i];
        if (quote != 0) {
            if (c == quote) {
                quote = 0;
            }
        } else if (depth > 0 && input_.substr(i).starts_with("<!--")) {
            const std::size_t close = input_.find("-->", i + 4);
            if (close == std::string_view::npos) {
                break;
            }
            i = close + 2;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '[') {
            ++depth;
        } else if (c == ']' && depth > 0) {
            --depth;
        } else if (c == '>' && depth == 0) {
            pos_ = i + 1;
            XmlEvent event;
            event.kind = XmlEventKind::DocType;
            event.raw = input_.substr(start, pos_ - start);
            event.content = input_.substr(start + k_open, i - start - k_open);
            event.offset = start;
            return event;
        }
        ++i;
    }
    return fail("unexpected end of input inside a document type declaration", start);
}

std::expected<XmlEvent, XmlError> XmlReader::read_end_tag() {
    const std::size_t start = pos_;
    const std::size_t close = input_.find('>', start + 2);
    if (close == std::string_view::npos) {
        return fail("unexpected end of input inside an end tag", start);
    }
    std::string_view name = input_.substr(start + 2, close - start - 2);
    while (!name.empty() && is_xml_whitespace(name.back())) {
        name.remove_suffix(1);
    }
    if (open_.empty()) {
        return fail(fmt::format("end tag </{}> has no matching start tag", shown_name(name)), start);
    }
    if (open_.back() != name) {
        return fail(fmt::format("end tag </{}> does not match start tag <{}>", shown_name(name),
                                shown_name(open_.back())),
                    start);
    }
    open_.pop_back();
    pos_ = close + 1;
    XmlEvent event;
    event.kind = XmlEventKind::End;
    event.raw = input_.substr(start, pos_ - start);
    event.name = name;
    event.offset = start;
    return event;
}

std::expected<XmlEvent, XmlError> XmlReader::read_start_tag() {
    const std::size_t start = pos_;
    // A ">" inside a quoted attribute value does not close the tag.
    std::size_t i = start + 1;
    char quote = 0;
    for (; i < input_.size(); ++i) {
        const char c = input_[i];
        if (quote != 0) {
            if (c == quote) {
                quote = 0;
            }
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '>') {
            break;
        }
    }
    if (i >= input_.size()) {
        return fail("unexpected end of input inside a start tag", start);
    }

    std::string_view body = input_.substr(start + 1, i - start - 1);
    const bool empty = body.ends_with('/');
    if (empty) {
        body.remove_suffix(1);
    }
    std::size_t name_end = 0;
    while (name_end < body.size() && !is_xml_whitespace(body[name_end]) && body[name_end] != '/') {
        ++name_end;
    }
    if (name_end == 0) {
        return fail("element name missing after \"<\"", start);
    }
    if (open_.size() >= k_max_element_depth) {
        return fail(fmt::format("elements nested deeper than {} levels", k_max_element_depth), start);
    }

    pos_ = i + 1;
    XmlEvent event;
    event.kind = empty ? XmlEventKind::Empty : XmlEventKind::Start;
    event.raw = input_.substr(start, pos_ - start);
    event.name = body.substr(0, name_end);
    event.attributes = body.substr(name_end);
    event.offset = start;
    if (!empty) {
        open_.push_back(event.name);
    }
    return event;
}

}  // namespace dovrelle

// Streaming pull reader for the property parts: events in document order, raw tag bytes kept.
#pragma once

#include <cstddef>
#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dovrelle {

// What one event of the reader is.
enum class XmlEventKind {
    Start,
    End,
    Empty,
    Text,
    CData,
    Comment,
    Declaration,
    ProcessingInstruction,
    DocType,
    Eof,
};

// One event; every view points into the reader's input.
struct XmlEvent {
    XmlEventKind kind = XmlEventKind::Eof;
    // The bytes exactly as read: the whole tag or markup; for Text the trimmed, still escaped text.
    std::string_view raw;
    // Start, Empty and End: the qualified element name (for End with trailing white space trimmed).
    std::string_view name;
    // Start and Empty: the bytes between the name and the closing ">" or "/>".
    std::string_view attributes;
    // Text: the same as raw; CData, Comment, Declaration, ProcessingInstruction, DocType: the inside.
    std::string_view content;
    // Byte offset of `raw` in the input.
    std::size_t offset = 0;
};

// A reader failure: what went wrong and at which byte offset of the input.
struct XmlError {
    // What went wrong, for example "end tag </b> does not match start tag <a>".
    std::string message;
    // Where: the byte offset of the offending markup in the input.
    std::size_t offset = 0;

    // The message followed by " at byte offset " and the offset.
    [[nodiscard]] std::string text() const;
};

// Elements nested deeper than this fail the read: the reader keeps every open element, and a small
// compressed part can open millions of them.
inline constexpr std::size_t k_max_element_depth = 256;

// Pull tokenizer over one complete text. Skips a leading UTF-8 byte-order mark, trims text of XML
// white space and drops white-space-only text, reports self-closing tags as Empty, checks every end
// name against its start tag, fails an element deeper than k_max_element_depth (the outermost is at
// depth 1) and never reads a DTD or expands an entity.
class XmlReader {
public:
    // The input must outlive the reader and every event it returns.
    explicit XmlReader(std::string_view input);

    // The next event; Eof at the end (and on every later call). After an error every later call
    // returns the same error.
    [[nodiscard]] std::expected<XmlEvent, XmlError> next();

private:
    [[nodiscard]] std::expected<XmlEvent, XmlError> read_markup();
    [[nodiscard]] std::expected<XmlEvent, XmlError> read_delimited(XmlEventKind kind, std::size_t open_size,
                                                                   std::string_view close, const char* what);
    [[nodiscard]] std::expected<XmlEvent, XmlError> read_doctype();
    [[nodiscard]] std::expected<XmlEvent, XmlError> read_end_tag();
    [[nodiscard]] std::expected<XmlEvent, XmlError> read_start_tag();
    [[nodiscard]] std::unexpected<XmlError> fail(std::string message, std::size_t offset);

    std::string_view input_;
    std::size_t pos_ = 0;
    // Names of the elements open at the current position, innermost last.
    std::vector<std::string_view> open_;
    std::optional<XmlError> failure_;
};

// True for the four XML white-space bytes: space, tab, carriage return, line feed.
[[nodiscard]] constexpr bool is_xml_whitespace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// The text without leading and trailing XML white space.
[[nodiscard]] std::string_view trim_xml_whitespace(std::string_view text);

}  // namespace dovrelle

// The pull reader with element names resolved by namespace and each element's own text collected.
#pragma once

#include <cstddef>
#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "parser_xml/xml_namespaces.hpp"
#include "parser_xml/xml_reader.hpp"

namespace dovrelle {

// One event of the element reader.
struct ElementEvent {
    XmlEvent event;
    // Start, Empty and End: the element's name; nothing when its prefix is not declared.
    std::optional<ExpandedName> name;
    // End: the element's own character data (its texts with the blanks between them and its CDATA
    // sections, not the text of its children), unescaped, without the XML white space written
    // literally at its start and end (white space written as a reference or in CDATA stays, as the
    // reader keeps it in a text); nothing when a reference in it cannot be resolved. Empty: "".
    std::optional<std::string> text;
    // Start, Empty and End: the element's depth, 1 for the root; other events: the depth they are at.
    std::size_t depth = 0;
    // An End with no end tag (its raw bytes empty, its offset the input's size): the input ended
    // while the element was open, which the reader accepts.
    bool at_end_of_input = false;
};

// Every event of the XmlReader in order, with the namespace scope tracked through them; at the end
// of the input, an End for each element still open, innermost first, before the Eof. Only text
// inside an element belongs to it: text after its end tag is its parent's.
class XmlElementReader {
public:
    // The input must outlive the reader and every event it returns.
    explicit XmlElementReader(std::string_view xml);

    // The next event; Eof at the end; the reader's error as it gives it.
    [[nodiscard]] std::expected<ElementEvent, XmlError> next();

    // The declarations in scope at the event returned last.
    [[nodiscard]] const XmlNamespaceScope& scope() const { return scope_; }

    // After next() gave an error: an End for the innermost element still open, with its own text
    // up to the error, as the end of the input would give it; called again, the next one out;
    // nothing once none is open. A caller keeps so what was read before the fault.
    [[nodiscard]] std::optional<ElementEvent> close_open_element();

private:
    struct OpenText {
        std::string_view name;
        std::string text;
        // Literal white space at the end of `text`, cut when the element ends.
        std::size_t blank_tail = 0;
        bool resolvable = true;

        void add_blanks(std::string_view blanks);
        void add_solid(std::string_view piece);
    };

    std::string_view xml_;
    XmlReader reader_;
    XmlNamespaceScope scope_;
    std::vector<OpenText> open_;
    std::size_t previous_end_ = 0;
};

}  // namespace dovrelle

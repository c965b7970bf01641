#include "parser_writer/part_root.hpp"

#include <fmt/format.h>

#include <utility>

#include "parser_writer/splices.hpp"
#include "parser_xml/element_reader.hpp"

namespace dovrelle {

DocxResult<std::optional<FoundElement>> find_element(std::string_view xml, const ElementPredicate& accepts) {
    XmlElementReader reader(xml);
    std::optional<FoundElement> found;
    std::size_t found_depth = 0;
    for (;;) {
        auto read = reader.next();
        if (!read) {
            return std::unexpected(DocxError::xml(read.error().text()));
        }
        const XmlEventKind kind = read->event.kind;
        if (kind == XmlEventKind::Eof) {
            return found;
        }
        if (found) {
            // The reader ends a part whose elements are still open without an error; such an
            // element has no end tag to add content before.
            if (kind == XmlEventKind::End && read->depth == found_depth && read->at_end_of_input) {
                return std::nullopt;
            }
            if (kind == XmlEventKind::End && read->depth == found_depth) {
                found->end_offset = read->event.offset;
                return found;
            }
            continue;
        }
        if ((kind == XmlEventKind::Start || kind == XmlEventKind::Empty) && read->name &&
            accepts(*read->name, read->depth)) {
            found = FoundElement{read->event, std::nullopt, reader.scope()};
            if (kind == XmlEventKind::Empty) {
                return found;
            }
            found_depth = read->depth;
        }
    }
}

DocxResult<FoundElement> find_part_root(std::string_view xml,
                                        const std::function<bool(const ExpandedName&)>& is_root,
                                        std::string_view root_shown, std::string_view adding) {
    auto found = find_element(
        xml, [&is_root](const ExpandedName& name, std::size_t depth) { return depth == 1 && is_root(name); });
    if (!found) {
        return std::unexpected(std::move(found.error()));
    }
    if (!*found) {
        return std::unexpected(DocxError::xml(fmt::format("no {} root to add <{}> to", root_shown, adding)));
    }
    return std::move(**found);
}

std::string append_to_element(std::string_view xml, const FoundElement& element, std::string_view content) {
    if (element.end_offset) {
        std::string out(xml);
        out.insert(*element.end_offset, content);
        return out;
    }
    const Splice opened = open_empty_tag(element.tag, content, element.tag.name);
    return apply_splices(xml, std::span(&opened, 1));
}

}  // namespace dovrelle

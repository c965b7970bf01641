#include "parser_parts/element_texts.hpp"

#include "core/text.hpp"
#include "parser_xml/local_name.hpp"
#include "parser_xml/xml_escape.hpp"
#include "parser_xml/xml_reader.hpp"

namespace dovrelle {

DocxResult<void> read_element_texts(std::string_view xml, const ElementTextSink& sink) {
    XmlReader reader(xml);
    std::string current;
    for (;;) {
        auto event = reader.next();
        if (!event) {
            return std::unexpected(DocxError::xml(event.error().text()));
        }
        switch (event->kind) {
            case XmlEventKind::Eof:
                return {};
            case XmlEventKind::Start:
                current = local_name(event->name);
                break;
            case XmlEventKind::Text: {
                auto text = unescape_xml(event->content);
                if (!text || trim_unicode_whitespace(*text).empty()) {
                    break;
                }
                sink(current, std::move(*text));
                break;
            }
            default:
                break;
        }
    }
}

}  // namespace dovrelle

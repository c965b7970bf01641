#include "parser_parts/element_texts.hpp"

#include "core/text.hpp"
#include "parser_xml/element_reader.hpp"

namespace dovrelle {

DocxResult<void> read_element_texts(std::string_view xml, const FieldOf& field_of,
                                    const ElementTextSink& sink) {
    XmlElementReader reader(xml);
    const auto deliver = [&](ElementEvent& ended) {
        if (!ended.name || !ended.text || trim_unicode_whitespace(*ended.text).empty()) {
            return;
        }
        if (const auto field = field_of(*ended.name)) {
            sink(*field, std::move(*ended.text));
        }
    };
    for (;;) {
        auto read = reader.next();
        if (!read) {
            // A bad end tag or markup cut short still leaves the texts read into the elements
            // open there: those fields were met before the fault, and they stay.
            while (auto open = reader.close_open_element()) {
                deliver(*open);
            }
            return std::unexpected(DocxError::xml(read.error().text()));
        }
        if (read->event.kind == XmlEventKind::Eof) {
            return {};
        }
        if (read->event.kind == XmlEventKind::End) {
            deliver(*read);
        }
    }
}

}  // namespace dovrelle

#include "parser_parts/element_texts.hpp"

#include "core/text.hpp"
#include "parser_xml/element_reader.hpp"

namespace dovrelle {

DocxResult<void> read_element_texts(std::string_view xml, const FieldOf& field_of,
                                    const ElementTextSink& sink) {
    XmlElementReader reader(xml);
    for (;;) {
        auto read = reader.next();
        if (!read) {
            return std::unexpected(DocxError::xml(read.error().text()));
        }
        if (read->event.kind == XmlEventKind::Eof) {
            return {};
        }
        if (read->event.kind != XmlEventKind::End || !read->name || !read->text ||
            trim_unicode_whitespace(*read->text).empty()) {
            continue;
        }
        if (const auto field = field_of(*read->name)) {
            sink(*field, std::move(*read->text));
        }
    }
}

}  // namespace dovrelle

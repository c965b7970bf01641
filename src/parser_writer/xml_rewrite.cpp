#include "parser_writer/xml_rewrite.hpp"

#include "core/text.hpp"
#include "parser_writer/app/app_field_text.hpp"
#include "parser_writer/core/core_field_text.hpp"
#include "parser_xml/local_name.hpp"
#include "parser_xml/xml_escape.hpp"
#include "parser_xml/xml_reader.hpp"
#include "parser_xml/xml_writer.hpp"

namespace dovrelle {

namespace {

// A self-closing tag opened up to hold text: "<a x='1'/>" gives "<a x='1'>" and "</a>".
void write_expanded(XmlWriter& out, const XmlEvent& tag, std::string_view text) {
    std::string_view open = tag.raw;
    open.remove_suffix(2);  // "/>"
    out.write_raw(open);
    out.write_raw(">");
    out.write_text(text);
    out.write_raw("</");
    out.write_raw(tag.name);
    out.write_raw(">");
}

}  // namespace

DocxResult<std::string> rewrite_xml(std::string_view xml, const FieldMapper& mapper) {
    XmlReader reader(xml);
    XmlWriter out;
    std::string current;
    bool text_written = false;
    for (;;) {
        auto event = reader.next();
        if (!event) return std::unexpected(DocxError::xml(event.error().text()));
        switch (event->kind) {
            case XmlEventKind::Eof: {
                if (!is_valid_utf8(out.buffer())) {
                    return std::unexpected(DocxError::utf8("the rewritten part is not valid UTF-8"));
                }
                return out.take();
            }
            case XmlEventKind::Start:
                current = local_name(event->name);
                text_written = false;
                out.write_raw(event->raw);
                break;
            case XmlEventKind::Text: {
                // An unresolvable text is dropped, so the element then counts as having none.
                const std::string resolved = unescape_xml(event->content).value_or(std::string());
                if (trim_unicode_whitespace(resolved).empty()) {
                    out.write_text(resolved);
                } else {
                    out.write_text(mapper(current, resolved));
                    text_written = true;
                }
                break;
            }
            case XmlEventKind::End:
                if (!text_written && !current.empty()) out.write_text(mapper(current, {}));
                out.write_raw(event->raw);
                current.clear();
                break;
            case XmlEventKind::Empty: {
                const std::string filled = mapper(local_name(event->name), {});
                if (filled.empty()) {
                    out.write_raw(event->raw);
                } else {
                    write_expanded(out, *event, filled);
                }
                break;
            }
            default:
                out.write_raw(event->raw);
                break;
        }
    }
}

DocxResult<std::string> rewrite_xml(std::string_view xml, const CoreProperties& group) {
    return rewrite_xml(xml, [&group](std::string_view name, std::string_view text) {
        return core_field_text(group, name, text);
    });
}

DocxResult<std::string> rewrite_xml(std::string_view xml, const AppProperties& group) {
    return rewrite_xml(xml, [&group](std::string_view name, std::string_view text) {
        return app_field_text(group, name, text);
    });
}

}  // namespace dovrelle

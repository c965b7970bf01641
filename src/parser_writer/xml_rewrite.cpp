#include "parser_writer/xml_rewrite.hpp"

#include <vector>

#include "core/text.hpp"
#include "parser_parts/part_fields.hpp"
#include "parser_writer/app/app_field_text.hpp"
#include "parser_writer/core/core_field_text.hpp"
#include "parser_writer/declared_encoding.hpp"
#include "parser_writer/exact_escape.hpp"
#include "parser_writer/splices.hpp"
#include "parser_xml/element_reader.hpp"

namespace dovrelle {

FieldMapper core_field_mapper(const CoreProperties& group) {
    return [&group](const ExpandedName& name) -> std::optional<std::string> {
        const auto field = core_field_of(name);
        return field ? core_field_text(group, *field) : std::nullopt;
    };
}

FieldMapper app_field_mapper(const AppProperties& group) {
    return [&group](const ExpandedName& name) -> std::optional<std::string> {
        const auto field = app_field_of(name);
        return field ? app_field_text(group, *field) : std::nullopt;
    };
}

DocxResult<std::string> rewrite_xml(std::string_view xml, const FieldMapper& mapper) {
    XmlElementReader reader(xml);
    const auto encoding = declared_encoding(xml);
    const auto written_text = [&mapper, &encoding](const std::optional<ExpandedName>& name) {
        std::optional<std::string> text = name ? mapper(*name) : std::nullopt;
        if (text) {
            text = fit_to_encoding(exact_text(*text), encoding);
        }
        return text;
    };
    std::vector<Splice> splices;
    // One entry per open element: whether its text is being replaced.
    std::vector<bool> replaced;
    std::size_t previous_end = 0;
    for (;;) {
        auto read = reader.next();
        if (!read) {
            return std::unexpected(DocxError::xml(read.error().text()));
        }
        const XmlEvent& event = read->event;
        const bool in_replaced = !replaced.empty() && replaced.back();
        const bool at_end = event.kind == XmlEventKind::Eof;
        const std::size_t at = at_end ? xml.size() : event.offset;
        // The blanks before an event are text of the enclosing element, which XML readers keep.
        if (in_replaced && at > previous_end) {
            splices.push_back({previous_end, at - previous_end, {}});
        }
        if (at_end) {
            break;
        }
        previous_end = event.offset + event.raw.size();
        switch (event.kind) {
            case XmlEventKind::Start: {
                auto text = written_text(read->name);
                if (text) {
                    splices.push_back({previous_end, 0, std::move(*text)});
                }
                replaced.push_back(text.has_value());
                break;
            }
            case XmlEventKind::End:
                replaced.pop_back();  // the reader matched it with an open start tag
                break;
            case XmlEventKind::Empty: {
                const auto text = written_text(read->name);
                if (text && !text->empty()) {
                    splices.push_back(open_empty_tag(event, *text, event.name));
                }
                break;
            }
            case XmlEventKind::Text:
            case XmlEventKind::CData:
                if (in_replaced) {
                    splices.push_back({event.offset, event.raw.size(), {}});
                }
                break;
            default:
                break;
        }
    }
    std::string out = apply_splices(xml, splices);
    if (!is_valid_utf8(out)) {
        return std::unexpected(DocxError::utf8("the rewritten part is not valid UTF-8"));
    }
    return out;
}

DocxResult<std::string> rewrite_xml(std::string_view xml, const FieldMapper& mapper, WrittenNames& written) {
    return rewrite_xml(xml, [&mapper, &written](const ExpandedName& name) {
        auto text = mapper(name);
        if (text) {
            written.emplace(name.local);
        }
        return text;
    });
}

DocxResult<std::string> rewrite_xml(std::string_view xml, const CoreProperties& group) {
    return rewrite_xml(xml, core_field_mapper(group));
}

DocxResult<std::string> rewrite_xml(std::string_view xml, const AppProperties& group) {
    return rewrite_xml(xml, app_field_mapper(group));
}

}  // namespace dovrelle

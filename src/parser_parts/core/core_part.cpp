#include "parser_parts/core/core_part.hpp"

#include <string>

#include "core/text.hpp"
#include "core/value_text.hpp"
#include "parser_parts/element_texts.hpp"
#include "parser_parts/part_fields.hpp"

namespace dovrelle {

DocxResult<void> parse_core_xml(std::string_view xml, DocumentMetadata& doc) {
    CoreProperties& core = doc.core;
    return read_element_texts(xml, core_field_of, [&core](std::string_view name, std::string&& text) {
        const auto trimmed = [&text] { return std::string(trim_unicode_whitespace(text)); };
        if (name == "title") {
            core.title = trimmed();
        } else if (name == "creator") {
            core.creator = trimmed();
        } else if (name == "lastModifiedBy") {
            core.last_modified_by = trimmed();
        } else if (name == "created") {
            core.created = std::move(text);
        } else if (name == "modified") {
            core.modified = std::move(text);
        } else if (name == "revision") {
            if (const auto value = parse_int32_text(text)) {
                core.revision = *value;
            }
        }
    });
}

}  // namespace dovrelle

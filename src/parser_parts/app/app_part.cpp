#include "parser_parts/app/app_part.hpp"

#include <cstdint>
#include <optional>
#include <string>

#include "core/text.hpp"
#include "core/value_text.hpp"
#include "parser_parts/element_texts.hpp"
#include "parser_parts/part_fields.hpp"

namespace dovrelle {

namespace {

// A text that fails its conversion leaves the field as it was.
void set_int(std::optional<std::int32_t>& field, std::string_view text) {
    if (const auto value = parse_int32_text(text)) {
        field = *value;
    }
}

void set_bool(std::optional<bool>& field, std::string_view text) {
    if (const auto value = parse_bool_text(text)) {
        field = *value;
    }
}

void store_app_text(AppProperties& app, std::string_view name, std::string&& text) {
    const auto trimmed = [&text] { return std::string(trim_unicode_whitespace(text)); };
    if (name == "Application") {
        app.application = trimmed();
    } else if (name == "AppVersion") {
        app.app_version = std::move(text);
    } else if (name == "Company") {
        app.company = trimmed();
    } else if (name == "Template") {
        app.template_ = trimmed();
    } else if (name == "Pages") {
        set_int(app.pages, text);
    } else if (name == "Words") {
        set_int(app.words, text);
    } else if (name == "Characters") {
        set_int(app.characters, text);
    } else if (name == "CharactersWithSpaces") {
        set_int(app.characters_with_spaces, text);
    } else if (name == "Lines") {
        set_int(app.lines, text);
    } else if (name == "Paragraphs") {
        set_int(app.paragraphs, text);
    } else if (name == "TotalTime") {
        set_int(app.total_time, text);
    } else if (name == "DocSecurity") {
        set_int(app.doc_security, text);
    } else if (name == "LinksUpToDate") {
        set_bool(app.links_up_to_date, text);
    } else if (name == "ScaleCrop") {
        set_bool(app.scale_crop, text);
    } else if (name == "SharedDoc") {
        set_bool(app.shared_doc, text);
    }
}

}  // namespace

DocxResult<void> parse_app_xml(std::string_view xml, DocumentMetadata& doc) {
    AppProperties& app = doc.app;
    return read_element_texts(xml, app_field_of, [&app](std::string_view name, std::string&& text) {
        store_app_text(app, name, std::move(text));
    });
}

}  // namespace dovrelle

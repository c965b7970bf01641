#include "gui/app/document_glyphs.hpp"

#include "core/fixed_fields.hpp"
#include "gui/widgets/ui_services.hpp"

namespace dovrelle {

std::string document_texts(const DocumentMetadata& document) {
    std::string out = document.file_path;
    // Numbers and flags show only ASCII, which every size carries.
    for (const FixedField& field : fixed_fields()) {
        if (field.kind != FieldKind::Text) {
            continue;
        }
        if (std::optional<std::string> value = fixed_field_text(document, field)) {
            out += *value;
        }
    }
    for (const auto& [name, property] : document.custom) {
        out += name;
        out += custom_value_text(property.value);
    }
    return out;
}

void request_loaded_glyphs(const EditorApp& app) {
    // One request for every loaded document: when they do not fit the atlas's budget together,
    // the characters of documents no longer shown are the ones that make room.
    std::string texts;
    if (app.document) {
        texts += document_texts(*app.document);
    }
    if (app.compare_state) {
        for (const DocumentSlot* slot : {&app.compare_state->left, &app.compare_state->right}) {
            if (slot->metadata) {
                texts += document_texts(*slot->metadata);
            }
        }
    }
    if (!texts.empty()) {
        request_loaded_document_glyphs(texts);
    }
}

}  // namespace dovrelle

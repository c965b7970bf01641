#include "gui/app/document_glyphs.hpp"

namespace dovrelle {

namespace {

void append(std::string& out, const std::optional<std::string>& value) {
    if (value) {
        out += *value;
    }
}

}  // namespace

std::string document_texts(const DocumentMetadata& document) {
    std::string out = document.file_path;
    const CoreProperties& core = document.core;
    append(out, core.title);
    append(out, core.creator);
    append(out, core.last_modified_by);
    append(out, core.created);
    append(out, core.modified);
    const AppProperties& app = document.app;
    append(out, app.application);
    append(out, app.app_version);
    append(out, app.company);
    append(out, app.template_);
    for (const auto& [name, property] : document.custom) {
        out += name;
        out += custom_value_text(property.value);
    }
    return out;
}

void request_loaded_glyphs(const EditorApp& app, Platform& platform) {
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
        platform.request_glyphs(texts);
    }
}

}  // namespace dovrelle

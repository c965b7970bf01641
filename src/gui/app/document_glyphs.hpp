// Asking the font atlas for the characters of loaded documents, which the UI texts do not cover.
#pragma once

#include <string>

#include "core/document.hpp"
#include "gui/app/editor_app.hpp"

namespace dovrelle {

// Every text a document can show: path, text property values, custom names and values.
[[nodiscard]] std::string document_texts(const DocumentMetadata& document);

// Requests the glyphs of the editor's document and of both comparison sides, in one request.
void request_loaded_glyphs(const EditorApp& app);

}  // namespace dovrelle

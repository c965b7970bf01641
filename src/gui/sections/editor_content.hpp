// The content area of the single-document editor: property view or welcome screen, then the banner.
#pragma once

#include "core/document.hpp"
#include "gui/app/editor_app.hpp"
#include "gui/platform.hpp"

namespace dovrelle {

// Draws the content area for one frame (single-document mode).
void render_editor_content(EditorApp& app, Platform& platform);
// The scrolling property column and the advertisement column side by side, with a separator.
void render_document_columns(float left_width, float right_width, float column_height, EditorApp& app,
                             const DocumentMetadata& document, Platform& platform);
// The file card and the sections the document has, inside the scrolling column.
void render_sections(EditorApp& app, const DocumentMetadata& document);

}  // namespace dovrelle

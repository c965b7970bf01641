// The three collapsing sections of the property view and the rows each one lays out.
#pragma once

#include <string_view>

#include "core/document.hpp"
#include "gui/app/editor_app.hpp"

namespace dovrelle {

// Keeps the scroll position of the scroll area being drawn in the UI memory under its id, and on
// the area's first frame of the run puts it back where the memory says it stood. Called inside
// the area, after its content.
void keep_scroll_position(std::string_view area_id);

// True when any of the six core fields is present.
[[nodiscard]] bool has_core_section(const DocumentMetadata& document);
// True when any editable application field or the security value is present (the flags do not count).
[[nodiscard]] bool has_app_section(const DocumentMetadata& document);
// True when the document has at least one custom property.
[[nodiscard]] bool has_custom_section(const DocumentMetadata& document);

// "🏷 Core Properties" with its rows, inside the section frame.
void render_core_section(const DocumentMetadata& document, EditorApp& app);
// "⚙ Application Properties" with its rows, inside the section frame.
void render_app_section(const DocumentMetadata& document, EditorApp& app);
// "🔧 Custom Properties" with its rows, inside the section frame.
void render_custom_section(const DocumentMetadata& document, EditorApp& app);

// The present core fields, in their fixed order.
void render_core_rows(const DocumentMetadata& document, EditorApp& app);
// The present application fields in their fixed order, then the read-only "Security".
void render_app_rows(const DocumentMetadata& document, EditorApp& app);
// One row per custom property in byte order of the names; only the rows in view are drawn.
void render_custom_rows(const DocumentMetadata& document, EditorApp& app);

}  // namespace dovrelle

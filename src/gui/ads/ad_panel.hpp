// The advertisement column: one of two pictures with its call-to-action button.
#pragma once

#include "gui/app/editor_app.hpp"
#include "gui/platform.hpp"

namespace dovrelle {

// The framed panel beside the property sections.
void render_ad_panel(EditorApp& app, Platform& platform);
// The comparison page's column: the panel once both sides hold a document, else a placeholder.
void compare_ad_column(bool left_loaded, bool right_loaded, EditorApp& app, Platform& platform);

}  // namespace dovrelle

// The content area of the single-document editor: property view or welcome screen, then the banner.
#pragma once

#include "gui/app/editor_app.hpp"
#include "gui/platform.hpp"

namespace dovrelle {

// Draws the content area for one frame (single-document mode).
void render_editor_content(EditorApp& app, Platform& platform);

}  // namespace dovrelle

// What the rest of the window needs to know about the status bar before it is drawn.
#pragma once

#include "gui/app/editor_app.hpp"

namespace dovrelle {

// Height of the bottom panel as render_status_bar lays it out for this record, in points.
[[nodiscard]] float status_bar_height(const EditorApp& app);

}  // namespace dovrelle

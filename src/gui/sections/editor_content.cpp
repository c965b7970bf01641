#include "gui/sections/editor_content.hpp"

#include "gui/header/header.hpp"
#include "gui/sections/welcome.hpp"

namespace dovrelle {

// To be completed by the sections engineer (file card, the three sections, advertisement column);
// the welcome screen and the error banner are already in their places.
void render_editor_content(EditorApp& app, Platform& /*platform*/) {
    if (!app.document) {
        render_welcome(app.open_file_requested, app.drag_drop.is_hovering, app.drag_drop.is_valid);
    }
    if (app.error_message) {
        render_error_banner_frame(*app.error_message);
    }
}

}  // namespace dovrelle

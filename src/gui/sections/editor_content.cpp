#include "gui/sections/editor_content.hpp"

#include "gui/edits/field_values.hpp"
#include "gui/header/header.hpp"
#include "gui/sections/welcome.hpp"

namespace dovrelle {

// To be completed by the sections engineer (file card, the three sections, advertisement column);
// the buffer fill, the welcome screen and the error banner are already in their places.
void render_editor_content(EditorApp& app, Platform& /*platform*/) {
    // Filled before anything is laid out, so the values are on screen in the same frame.
    if (app.document && app.edit_buffers.empty()) {
        fill_edit_buffers(*app.document, app.edit_buffers);
    }
    if (!app.document) {
        render_welcome(app.open_file_requested, app.drag_drop.is_hovering, app.drag_drop.is_valid);
    }
    if (app.error_message) {
        render_error_banner_frame(*app.error_message);
    }
}

}  // namespace dovrelle

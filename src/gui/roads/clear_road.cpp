#include <string>
#include <vector>

#include "gui/edits/active_edit.hpp"
#include "gui/edits/field_values.hpp"
#include "gui/roads/roads.hpp"

namespace dovrelle {

void clear_all_values(EditorApp& app) {
    if (!app.document) {
        return;
    }
    release_active_edit();
    std::vector<std::string> keys;
    keys.reserve(app.edit_buffers.size());
    for (const auto& entry : app.edit_buffers) {
        keys.push_back(entry.first);
    }
    for (const std::string& key : keys) {
        app.edit_buffers[key].clear();
        // A field the document leaves empty is not changed by emptying it: its state stays.
        std::optional<std::string> loaded = current_field_value(*app.document, key);
        if (loaded && !loaded->empty()) {
            app.modified_fields[key] = std::move(*loaded);
        }
    }
    app.status_message = "All editable values cleared";
}

}  // namespace dovrelle

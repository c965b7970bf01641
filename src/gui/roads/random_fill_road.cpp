#include <string>
#include <vector>

#include "gui/edits/active_edit.hpp"
#include "gui/edits/field_values.hpp"
#include "gui/roads/roads.hpp"
#include "gui/smart_fill/fill_random_values.hpp"

namespace dovrelle {

void apply_random_fill(EditorApp& app) {
    if (!app.document) {
        return;
    }
    release_active_edit();
    fill_random_values(app.edit_buffers, *app.document);
    std::vector<std::string> keys;
    keys.reserve(app.edit_buffers.size());
    for (const auto& entry : app.edit_buffers) {
        keys.push_back(entry.first);
    }
    for (const std::string& key : keys) {
        // A copy: record_field_edit writes the same buffer it is given the text of.
        std::string filled = app.edit_buffers[key];
        record_field_edit(app.edit_buffers, app.modified_fields, key, std::move(filled),
                          current_field_value(*app.document, key));
    }
    app.status_message = "Random data generated for all editable fields";
}

}  // namespace dovrelle

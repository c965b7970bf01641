// The rows of the property grids: the label cell, an editable row and the read-only row.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/document.hpp"
#include "gui/app/editor_app.hpp"

namespace dovrelle {

// Starts a two-column grid of the given width (spacing 8 both ways); false when nothing is to be drawn.
[[nodiscard]] bool begin_property_grid(const char* id, float width);
// Ends a grid that begin_property_grid started.
void end_property_grid();
// The label cell: the label, and the orange "●" with its hover text when the field is modified.
void field_label(std::string_view label, bool is_modified);
// One editable grid row: label cell and value editor bound to the key.
void editable_row(EditorApp& app, std::string_view label, const std::string& key,
                  const DocumentMetadata& document);
// One read-only grid row: the label and the value (the empty text when there is none).
void readonly_row(std::string_view label, const std::optional<std::string>& value);

}  // namespace dovrelle

// The editor cell of a property row: the text edit bound to the key's buffer, with a "now"
// button in front of it in date-time rows.
#pragma once

#include <optional>
#include <string>

#include "gui/app/editor_app.hpp"

namespace dovrelle {

// Height of the text edit box, in points; rows are laid out from it.
inline constexpr float k_value_editor_height = 28.0F;

// Draws the editor cell for one frame and records every change of the key's text.
void value_editor(bool is_date, const std::optional<std::string>& loaded_value,
                  const std::string& current_text, FieldTextMap& edit_buffers, FieldTextMap& modified_fields,
                  const std::string& key);

}  // namespace dovrelle

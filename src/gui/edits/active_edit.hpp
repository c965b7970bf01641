// Letting go of the text field that has the cursor when the texts under it are replaced.
#pragma once

namespace dovrelle {

// Ends the edit of the field that has the cursor, if any. While a field is being edited, ImGui
// keeps a copy of its text and writes it back into the field's buffer every frame; a road that
// replaces the document or the buffers calls this, so the next frame draws the new buffers instead
// of the old text. Does nothing without an ImGui context.
void release_active_edit();

}  // namespace dovrelle

// The welcome screen shown while no document is loaded.
#pragma once

namespace dovrelle {

// The welcome panel: heading, drop area (hidden during a drag) and the feature cards.
void render_welcome(bool& open_file_requested, bool is_hovering, bool is_valid);

}  // namespace dovrelle

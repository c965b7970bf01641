#include "gui/ads/ad_panel.hpp"

namespace dovrelle {

// To be filled by the advertisement engineer: draws nothing yet.
void render_ad_panel(EditorApp& /*app*/, Platform& /*platform*/) {}

// To be filled by the advertisement engineer: draws nothing yet.
void compare_ad_column(bool /*left_loaded*/, bool /*right_loaded*/, EditorApp& /*app*/, Platform& /*platform*/) {}

}  // namespace dovrelle

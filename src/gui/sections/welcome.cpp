#include "gui/sections/welcome.hpp"

namespace dovrelle {

// To be filled by the welcome-screen engineer: draws nothing yet.
void render_welcome(bool& /*open_file_requested*/, bool /*is_hovering*/, bool /*is_valid*/) {}

}  // namespace dovrelle

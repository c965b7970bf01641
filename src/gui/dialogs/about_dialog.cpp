#include "gui/dialogs/dialogs.hpp"

namespace dovrelle {

// To be filled by the dialogs engineer: shows nothing yet.
void about_dialog(bool& /*open*/, Platform& /*platform*/) {}

}  // namespace dovrelle

#include "gui/dialogs/dialogs.hpp"

namespace dovrelle {

// To be filled by the dialogs engineer: shows nothing yet and never confirms.
bool confirm_clear_dialog(bool& /*open*/) {
    return false;
}

}  // namespace dovrelle

#include "gui/dialogs/dialogs.hpp"

namespace dovrelle {

// To be filled by the dialogs engineer: shows nothing yet and never confirms.
bool random_fill_dialog(bool& /*open*/) {
    return false;
}

}  // namespace dovrelle

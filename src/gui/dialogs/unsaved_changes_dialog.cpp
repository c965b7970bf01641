#include "gui/dialogs/dialogs.hpp"

namespace dovrelle {

// To be filled by the dialogs engineer: shows nothing yet and never confirms.
bool unsaved_changes_dialog(bool& /*open*/, const FieldTextMap& /*modified_fields*/) {
    return false;
}

}  // namespace dovrelle

#include "gui/dialogs/dialogs.hpp"

namespace dovrelle {

// To be filled by the dialogs engineer: shows nothing yet and never confirms.
bool confirm_modification_dialog(bool& /*open*/, const FieldTextMap& /*modified_fields*/,
                                 const FieldTextMap& /*edit_buffers*/, std::size_t& /*saved_field_count*/) {
    return false;
}

}  // namespace dovrelle

#include "gui/dialogs/dialogs.hpp"

namespace dovrelle {

// To be filled by the dialogs engineer: shows nothing yet.
void modification_complete_dialog(bool& /*open*/, std::size_t /*saved_field_count*/,
                                  const std::optional<std::filesystem::path>& /*current_file*/) {}

}  // namespace dovrelle

#include "gui/roads/roads.hpp"

namespace dovrelle {

// To be filled by the roads engineer: clears nothing yet.
void clear_all_values(EditorApp& /*app*/) {}

}  // namespace dovrelle

#include "gui/roads/roads.hpp"

namespace dovrelle {

// To be filled by the roads engineer: fills nothing yet.
void apply_random_fill(EditorApp& /*app*/) {}

}  // namespace dovrelle

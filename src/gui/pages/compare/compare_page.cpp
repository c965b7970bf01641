#include "gui/pages/compare/compare_page.hpp"

namespace dovrelle {

// To be filled by the comparison-page engineer: draws nothing yet.
void compare_page(EditorApp& /*app*/, const CompareState& /*snapshot*/, Platform& /*platform*/) {}

}  // namespace dovrelle

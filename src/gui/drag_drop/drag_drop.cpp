#include "gui/drag_drop/drag_drop.hpp"

namespace dovrelle {

// To be filled by the drag-and-drop engineer: hover state, acceptance, drop texts.
StatusMessages handle_drag_and_drop(const std::vector<std::filesystem::path>& /*hovered*/,
                                    const std::vector<std::filesystem::path>& /*dropped*/,
                                    DragDropState& /*state*/, const LoadCallback& /*on_load*/) {
    return {};
}

// To be filled by the drag-and-drop engineer: draws nothing yet.
void render_drop_overlay(const DragDropState& /*state*/) {}

}  // namespace dovrelle

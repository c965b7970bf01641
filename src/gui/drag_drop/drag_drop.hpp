// Drag and drop of files onto the window: hover state, drop handling and the overlay.
#pragma once

#include <filesystem>
#include <functional>
#include <vector>

#include "gui/drag_drop/drag_drop_state.hpp"

namespace dovrelle {

// Receives the path of an accepted dropped file.
using LoadCallback = std::function<void(const std::filesystem::path&)>;

// Updates the hover state from this frame's lists (empty paths stand for entries without one) and
// hands the first acceptable dropped file to on_load; returns the step's status and error texts.
[[nodiscard]] StatusMessages handle_drag_and_drop(const std::vector<std::filesystem::path>& hovered,
                                                  const std::vector<std::filesystem::path>& dropped,
                                                  DragDropState& state, const LoadCallback& on_load);

// While a drag is over the window, draws the coloured overlay over the panel's space below the
// layout cursor (none when the content fills the panel); nothing otherwise.
void render_drop_overlay(const DragDropState& state);

}  // namespace dovrelle

// The two-document comparison page.
#pragma once

#include "compare/model/compare_state.hpp"
#include "gui/app/editor_app.hpp"
#include "gui/platform.hpp"

namespace dovrelle {

// Draws the page from the frame's copy of the state; its widgets write into app.compare_state.
void compare_page(EditorApp& app, const CompareState& snapshot, Platform& platform);

}  // namespace dovrelle

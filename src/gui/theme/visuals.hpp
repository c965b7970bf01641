// The window's dark visuals, installed every frame.
#pragma once

#include <imgui.h>

namespace dovrelle {

// Starts from ImGui's dark theme, changes exactly the interface's colours, radii and margins,
// and installs the result in the style.
void apply_visuals(ImGuiStyle& style);

// apply_visuals on the current context's style.
void apply_visuals();

}  // namespace dovrelle

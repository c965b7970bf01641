#include "gui/sections/content_width.hpp"

#include <imgui.h>

#include <algorithm>

namespace dovrelle {

float frame_content_width() {
    // The frames of this window have equal left and right margins, so the left inset of the
    // cursor is also what must stay free on the right.
    const float inset =
        ImGui::GetCursorScreenPos().x - (ImGui::GetWindowPos().x + ImGui::GetWindowContentRegionMin().x);
    return std::max(0.0F, ImGui::GetContentRegionAvail().x - std::max(0.0F, inset));
}

}  // namespace dovrelle

// The width the content frame leaves its items.
#pragma once

namespace dovrelle {

// The available width less, on the right, the inset the enclosing frames gave on the left.
// (ImGui's available width ends at the window's edge, not at the enclosing frame's right margin.)
[[nodiscard]] float frame_content_width();

}  // namespace dovrelle

// The welcome screen shown while no document is loaded.
#pragma once

#include <imgui.h>

#include <vector>

namespace dovrelle {

// One dash of the drop area's border: a straight segment between two points.
struct DashSegment {
    ImVec2 from;
    ImVec2 to;
};

// Seconds the drop area takes to grow or shrink after the pointer enters or leaves it.
inline constexpr float k_drop_hover_seconds = 0.2F;
// Scale of the drop area while the pointer is over it.
inline constexpr float k_drop_hover_scale = 1.03F;

// The welcome panel: heading, drop area (hidden during a drag) and the space around it.
void render_welcome(bool& open_file_requested, bool is_hovering, bool is_valid);
// The clickable drop area (available_width − 64 wide, 240 high, at the cursor) with its hover
// animation and dashed border; a click sets the request.
void render_drop_area(bool& open_file_requested, float available_width);
// The row of the three feature cards, each card_width × card_height, with gap between them.
void render_feature_cards(float card_width, float card_height, float gap);

// The dashes along the sharp rectangle's perimeter: 12 apart, 8 long, cutting across corners.
[[nodiscard]] std::vector<DashSegment> dashed_border(ImVec2 min, ImVec2 max);
// The value animated under an id: a linear move over the duration towards each new target,
// starting at the target on its first frame. Stored in the current window's state storage.
[[nodiscard]] float animate_value(ImGuiID id, float target, float duration);

}  // namespace dovrelle

// The filled button of the interface: a white label of size 14 on a fill, a minimum size, rounding 6.
#pragma once

#include <imgui.h>

#include <string_view>

#include "gui/widgets/palette.hpp"

namespace dovrelle {

// How a filled button looks; defaults are the interface's button pattern.
struct ButtonStyle {
    Rgb fill = palette::k_accent_blue;   // fill at rest
    ImVec2 min_size{0.0F, 0.0F};         // the button grows to its label beyond this
    float text_size = 14.0F;             // label size
    Rgb text_colour = palette::k_white;  // label colour
    float rounding = 6.0F;               // corner radius
};

// Draws the button (disabled look and no click when !enabled), records its rectangle under the
// label, and returns true when it was clicked in this frame.
[[nodiscard]] bool filled_button(std::string_view label, const ButtonStyle& style, bool enabled = true);

// Shorthand for the pattern with a fill and a minimum size.
[[nodiscard]] bool filled_button(std::string_view label, Rgb fill, ImVec2 min_size, bool enabled = true);

}  // namespace dovrelle

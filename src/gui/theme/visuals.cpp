// [SECTION] Colour mapping
// [SECTION] Radii
//
// ImGui has one style table where the interface's visuals speak of widget states; each entry
// below names the visual it carries. What ImGui cannot express is left at the dark theme:
// window shadows (1.86 has none), per-state border colours of interactive widgets (their border
// width stays 0 anyway, so the at-rest stroke is invisible as the visuals want), a separate text
// colour for interactive widgets at rest, and the clip margin.
#include "gui/theme/visuals.hpp"

#include "gui/widgets/palette.hpp"

namespace dovrelle {

void apply_visuals(ImGuiStyle& style) {
    ImGuiStyle dark;
    ImGui::StyleColorsDark(&dark);
    // Keep the sizes the program set elsewhere (none today), start every colour from the dark theme.
    for (int i = 0; i < ImGuiCol_COUNT; ++i) {
        style.Colors[i] = dark.Colors[i];
    }
    // [SECTION] Colour mapping
    ImVec4* c = style.Colors;
    c[ImGuiCol_WindowBg] = to_vec4(palette::k_window_fill);
    c[ImGuiCol_MenuBarBg] = to_vec4(palette::k_panel_fill);
    c[ImGuiCol_TableRowBgAlt] = to_vec4(palette::k_raised_fill);
    c[ImGuiCol_Border] = to_vec4(palette::k_outline);
    c[ImGuiCol_Separator] = to_vec4(palette::k_outline);
    c[ImGuiCol_TableBorderLight] = to_vec4(palette::k_outline);
    c[ImGuiCol_TableBorderStrong] = to_vec4(palette::k_outline);
    c[ImGuiCol_Text] = to_vec4(palette::k_white);
    c[ImGuiCol_FrameBg] = to_vec4(palette::k_panel_fill);
    c[ImGuiCol_FrameBgHovered] = to_vec4(palette::k_raised_fill);
    c[ImGuiCol_FrameBgActive] = to_vec4(palette::k_pressed_fill);
    c[ImGuiCol_SeparatorHovered] = to_vec4(palette::k_hover_blue);
    c[ImGuiCol_SeparatorActive] = to_vec4(palette::k_hover_blue);
    c[ImGuiCol_Header] = to_vec4(palette::k_pressed_fill);
    c[ImGuiCol_HeaderHovered] = to_vec4(palette::k_raised_fill);
    c[ImGuiCol_HeaderActive] = to_vec4(palette::k_pressed_fill);
    c[ImGuiCol_TextSelectedBg] = to_vec4(palette::k_accent_blue);
    c[ImGuiCol_NavHighlight] = to_vec4(palette::k_accent_blue);

    // [SECTION] Radii
    style.FrameRounding = 6.0F;
    style.GrabRounding = 6.0F;
    style.WindowRounding = 8.0F;
    style.PopupRounding = 6.0F;
}

void apply_visuals() { apply_visuals(ImGui::GetStyle()); }

}  // namespace dovrelle

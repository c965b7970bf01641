#include "gui/widgets/button.hpp"

#include <algorithm>
#include <string>

#include "gui/widgets/frame_record.hpp"
#include "gui/widgets/text.hpp"

namespace dovrelle {

namespace {

// The hovered and pressed looks lighten the fill a little, as filled buttons do.
[[nodiscard]] ImVec4 lighten(Rgb c, float amount) {
    ImVec4 v = to_vec4(c);
    v.x = std::min(1.0F, v.x + amount);
    v.y = std::min(1.0F, v.y + amount);
    v.z = std::min(1.0F, v.z + amount);
    return v;
}

}  // namespace

bool filled_button(std::string_view label, const ButtonStyle& style, bool enabled) {
    // The shown text may lose characters the atlas cannot hold; the id stays the full label.
    const std::string shown = displayable_text(label);
    const std::string owned = shown + "###" + std::string(label);
    push_font_size(style.text_size);
    const ImVec2 label_size = ImGui::CalcTextSize(shown.c_str(), nullptr, true);
    const ImVec2 padding = ImGui::GetStyle().FramePadding;
    const ImVec2 size(std::max(style.min_size.x, label_size.x + padding.x * 2.0F),
                      std::max(style.min_size.y, label_size.y + padding.y * 2.0F));
    ImGui::PushStyleVar(ImGuiStyleVar_FrameRounding, style.rounding);
    ImGui::PushStyleColor(ImGuiCol_Button, to_vec4(style.fill));
    ImGui::PushStyleColor(ImGuiCol_ButtonHovered, lighten(style.fill, 0.08F));
    ImGui::PushStyleColor(ImGuiCol_ButtonActive, lighten(style.fill, 0.16F));
    ImGui::PushStyleColor(ImGuiCol_Text, to_vec4(style.text_colour));
    if (!enabled) {
        ImGui::BeginDisabled();
    }
    const bool clicked = ImGui::Button(owned.c_str(), size);
    if (!enabled) {
        ImGui::EndDisabled();
    }
    ImGui::PopStyleColor(4);
    ImGui::PopStyleVar();
    pop_font_size();
    record_item(label, enabled);
    record_text(label, style.text_size, style.text_colour);
    return clicked && enabled;
}

bool filled_button(std::string_view label, Rgb fill, ImVec2 min_size, bool enabled) {
    ButtonStyle style;
    style.fill = fill;
    style.min_size = min_size;
    return filled_button(label, style, enabled);
}

}  // namespace dovrelle

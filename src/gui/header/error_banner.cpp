#include "gui/header/header.hpp"
#include "gui/sections/content_width.hpp"
#include "gui/widgets/frame.hpp"
#include "gui/widgets/text.hpp"

namespace dovrelle {

void render_error_banner(std::string_view error_text) {
    // A long error (a path, a chain of causes) wraps at the frame's right margin rather than
    // running out of the window.
    const float right = ImGui::GetCursorScreenPos().x + frame_content_width();
    text("⚠", 16, palette::k_red);
    ImGui::SameLine(0, 8);
    ImGui::PushTextWrapPos(right - ImGui::GetWindowPos().x + ImGui::GetScrollX());
    text(error_text, 14, palette::k_white);
    ImGui::PopTextWrapPos();
}

void render_error_banner_frame(std::string_view error_text) {
    ImGui::Dummy(ImVec2(0, 16));
    FrameStyle style;
    style.margins = symmetric_margins(16, 12);
    style.fill = palette::k_panel_fill;
    style.stroke_width = 1;
    style.stroke = palette::k_red;
    style.rounding = 8;
    FrameScope frame(style);
    render_error_banner(error_text);
}

}  // namespace dovrelle

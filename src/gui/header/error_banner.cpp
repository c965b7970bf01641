#include "gui/header/header.hpp"
#include "gui/widgets/frame.hpp"
#include "gui/widgets/text.hpp"

namespace dovrelle {

void render_error_banner(std::string_view error_text) {
    text("⚠", 16, palette::red);
    ImGui::SameLine(0, 8);
    text(error_text, 14, palette::white);
}

void render_error_banner_frame(std::string_view error_text) {
    ImGui::Dummy(ImVec2(0, 16));
    FrameStyle style;
    style.margins = symmetric_margins(16, 12);
    style.fill = palette::panel_fill;
    style.stroke_width = 1;
    style.stroke = palette::red;
    style.rounding = 8;
    FrameScope frame(style);
    render_error_banner(error_text);
}

}  // namespace dovrelle

#include <fmt/format.h>

#include "gui/drag_drop/drag_drop.hpp"
#include "gui/widgets/palette.hpp"
#include "gui/widgets/text.hpp"

namespace dovrelle {

namespace {

inline constexpr float k_overlay_rounding = 8.0F;
inline constexpr float k_outline_inset = 4.0F;
inline constexpr float k_outline_width = 3.0F;
inline constexpr std::uint8_t k_fill_alpha = 30;

}  // namespace

void render_drop_overlay(const DragDropState& state) {
    if (!state.is_hovering) {
        return;
    }
    // The overlay covers what the content left free of the panel, so it never hides the content.
    const ImVec2 min = ImGui::GetCursorScreenPos();
    const ImVec2 window_pos = ImGui::GetWindowPos();
    const ImVec2 content_max = ImGui::GetWindowContentRegionMax();
    const ImVec2 max(window_pos.x + content_max.x, window_pos.y + content_max.y);
    if (max.x <= min.x || max.y <= min.y) {
        return;
    }
    const Rgb accent = state.is_valid ? palette::k_accent_blue : palette::k_red;
    Rgb faint = accent;
    faint.a = k_fill_alpha;
    ImDrawList* draw_list = ImGui::GetWindowDrawList();
    draw_list->PushClipRect(min, max, true);
    draw_list->AddRectFilled(min, max, to_u32(faint), k_overlay_rounding);
    draw_list->AddRect(ImVec2(min.x + k_outline_inset, min.y + k_outline_inset),
                       ImVec2(max.x - k_outline_inset, max.y - k_outline_inset), to_u32(accent),
                       k_overlay_rounding, 0, k_outline_width);

    const std::string heading = state.is_valid
                                    ? fmt::format("释放以加载 {} 个文档", state.hovered_files.size())
                                    : std::string("未检测到有效的 DOCX 文件");
    const std::string hint = state.is_valid ? "文件将在加载后自动创建备份" : "请确保拖拽的是 .docx 格式文件";
    const Rgb heading_colour = state.is_valid ? palette::k_white : palette::k_red;
    const Rgb hint_colour = state.is_valid ? palette::k_green : palette::k_red;
    const float centre_x = (min.x + max.x) * 0.5F;
    const float heading_top = min.y + (max.y - min.y) * 0.4F;
    const ImVec2 heading_size = text_size(heading, 24);
    const ImVec2 hint_size = text_size(hint, 16);
    text_centered_at(heading, 24, heading_colour, ImVec2(centre_x, heading_top + heading_size.y * 0.5F));
    text_centered_at(hint, 16, hint_colour,
                     ImVec2(centre_x, heading_top + heading_size.y + 8.0F + hint_size.y * 0.5F));
    draw_list->PopClipRect();
}

}  // namespace dovrelle

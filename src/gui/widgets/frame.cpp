#include "gui/widgets/frame.hpp"

#include <algorithm>

namespace dovrelle {

FrameScope::FrameScope(const FrameStyle& style)
    : style_(style), start_(ImGui::GetCursorScreenPos()), draw_list_(ImGui::GetWindowDrawList()) {
    // The content goes to channel 1 so that the box, known only at the end, can go under it.
    splitter_.Split(draw_list_, 2);
    splitter_.SetCurrentChannel(draw_list_, 1);
    ImGui::BeginGroup();
    ImGui::SetCursorScreenPos(ImVec2(start_.x + style_.margins.left, start_.y + style_.margins.top));
    ImGui::BeginGroup();
}

FrameScope::~FrameScope() {
    ImGui::EndGroup();
    ImVec2 inner_max = ImGui::GetItemRectMax();
    const ImVec2 inner_min = ImGui::GetItemRectMin();
    inner_max.x = std::max(inner_max.x, inner_min.x + style_.min_width);
    const ImVec2 outer_max(inner_max.x + style_.margins.right, inner_max.y + style_.margins.bottom);
    // A zero-height item at the bottom-right margin makes the outer group span the margins.
    ImGui::SetCursorScreenPos(ImVec2(start_.x, outer_max.y));
    ImGui::Dummy(ImVec2(outer_max.x - start_.x, 0.0F));
    ImGui::EndGroup();

    splitter_.SetCurrentChannel(draw_list_, 0);
    if (style_.fill) {
        draw_list_->AddRectFilled(start_, outer_max, to_u32(*style_.fill), style_.rounding);
    }
    if (style_.stroke_width > 0) {
        draw_list_->AddRect(start_, outer_max, to_u32(style_.stroke), style_.rounding, 0,
                            style_.stroke_width);
    }
    splitter_.Merge(draw_list_);
}

}  // namespace dovrelle

// [SECTION] Geometry: the animated value and the dashed border
// [SECTION] Welcome panel and heading
// [SECTION] Drop area
// [SECTION] Feature cards
#include "gui/sections/welcome.hpp"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "gui/sections/content_width.hpp"
#include "gui/widgets/frame.hpp"
#include "gui/widgets/frame_record.hpp"
#include "gui/widgets/text.hpp"

namespace dovrelle {

namespace {

constexpr float k_dash_period = 12.0F;
constexpr float k_dash_length = 8.0F;
constexpr Rgb k_idle_dash{120, 120, 120};
constexpr Rgb k_backup_blue{10, 190, 204};
constexpr std::string_view k_drop_prompt = "将 DOCX 文件拖到此处";

// The point at a distance along the perimeter, walking clockwise from the top left corner.
[[nodiscard]] ImVec2 perimeter_point(ImVec2 min, float a, float b, float d) {
    if (d < a) {
        return ImVec2(min.x + d, min.y);
    }
    if (d < a + b) {
        return ImVec2(min.x + a, min.y + (d - a));
    }
    if (d < 2.0F * a + b) {
        return ImVec2(min.x + a - (d - a - b), min.y + b);
    }
    return ImVec2(min.x, min.y + b - (d - 2.0F * a - b));
}

// A label centred in a column that starts at left and is width wide.
void centred_text(std::string_view label, float size, Rgb colour, float left, float width) {
    const float w = text_size(label, size).x;
    ImGui::SetCursorScreenPos(
        ImVec2(left + std::max(0.0F, (width - w) * 0.5F), ImGui::GetCursorScreenPos().y));
    text(label, size, colour);
}

// A soft shadow under a rounded box, as layers of translucent boxes growing to the blur radius.
void draw_shadow(ImDrawList* draw_list, ImVec2 min, ImVec2 max, ImVec2 offset, float blur, float rounding,
                 int alpha) {
    constexpr int k_layers = 8;
    const float per_layer = static_cast<float>(alpha) / static_cast<float>(k_layers);
    for (int i = k_layers; i >= 1; --i) {
        const float grow = blur * 0.5F * static_cast<float>(i) / static_cast<float>(k_layers);
        const auto layer_alpha = static_cast<std::uint8_t>(std::clamp(std::lround(per_layer), 1L, 255L));
        draw_list->AddRectFilled(ImVec2(min.x + offset.x - grow, min.y + offset.y - grow),
                                 ImVec2(max.x + offset.x + grow, max.y + offset.y + grow),
                                 to_u32(Rgb{0, 0, 0, layer_alpha}), rounding + grow);
    }
}

void render_heading(float left, float width) {
    centred_text("📄", 64, palette::k_accent_blue, left, width);
    ImGui::Dummy(ImVec2(0, 20));
    centred_text("DOCX Dovrelle", 28, palette::k_white, left, width);
    centred_text("安全查看与修改 Word 文档元数据", 16, palette::k_secondary_text, left, width);
}

struct FeatureCard {
    std::string_view icon;
    Rgb icon_colour;
    std::string_view title;
    std::string_view description;
};

constexpr FeatureCard k_cards[] = {
    {"🔒", palette::k_green, "纯本地运行", "文件只属于您，绝不上传"},
    {"📋", palette::k_accent_blue, "只看元数据", "不读取文档内容，只修改标签"},
    {"💾", k_backup_blue, "自动备份", "每次修改保留原始备份"},
};

void render_feature_card(const FeatureCard& card, float width, float height) {
    FrameStyle style;
    style.margins = uniform_margins(16);
    style.fill = palette::k_panel_fill;
    style.stroke_width = 1;
    style.stroke = palette::k_outline;
    style.rounding = 8;
    const float inner_width = std::max(0.0F, width - 32.0F);
    const float inner_height = std::max(0.0F, height - 32.0F);
    style.min_width = inner_width;
    FrameScope frame(style);
    const float left = ImGui::GetCursorScreenPos().x;
    const float top = ImGui::GetCursorScreenPos().y;
    ImGui::BeginGroup();
    centred_text(card.icon, 32, card.icon_colour, left, inner_width);
    ImGui::Dummy(ImVec2(0, 12));
    centred_text(card.title, 14, palette::k_white, left, inner_width);
    centred_text(card.description, 12, palette::k_muted_text, left, inner_width);
    ImGui::EndGroup();
    // The card keeps its area even when its texts take less.
    const float used = ImGui::GetItemRectMax().y - top;
    if (used < inner_height) {
        ImGui::Dummy(ImVec2(0, inner_height - used - ImGui::GetStyle().ItemSpacing.y));
    }
}

}  // namespace

// [SECTION] Geometry: the animated value and the dashed border

float animate_value(ImGuiID id, float target, float duration) {
    ImGuiStorage* storage = ImGui::GetStateStorage();
    ImGui::PushID(static_cast<int>(id));
    const ImGuiID started_id = ImGui::GetID("started");
    const ImGuiID from_id = ImGui::GetID("from");
    const ImGuiID to_id = ImGui::GetID("to");
    const ImGuiID elapsed_id = ImGui::GetID("elapsed");
    ImGui::PopID();
    if (!storage->GetBool(started_id)) {
        storage->SetBool(started_id, true);
        storage->SetFloat(from_id, target);
        storage->SetFloat(to_id, target);
        storage->SetFloat(elapsed_id, duration);
        storage->SetFloat(id, target);
        return target;
    }
    const float current = storage->GetFloat(id, target);
    if (storage->GetFloat(to_id) != target) {
        storage->SetFloat(from_id, current);
        storage->SetFloat(to_id, target);
        storage->SetFloat(elapsed_id, 0.0F);
    } else {
        storage->SetFloat(elapsed_id, storage->GetFloat(elapsed_id) + ImGui::GetIO().DeltaTime);
    }
    const float from = storage->GetFloat(from_id);
    const float progress = duration > 0.0F ? std::min(storage->GetFloat(elapsed_id) / duration, 1.0F) : 1.0F;
    const float value = from + (target - from) * progress;
    storage->SetFloat(id, value);
    return value;
}

std::vector<DashSegment> dashed_border(ImVec2 min, ImVec2 max) {
    const float a = std::max(0.0F, max.x - min.x);
    const float b = std::max(0.0F, max.y - min.y);
    const float perimeter = 2.0F * (a + b);
    const auto count = static_cast<int>(std::floor(perimeter / k_dash_period));
    std::vector<DashSegment> dashes;
    dashes.reserve(static_cast<std::size_t>(std::max(count, 0)));
    for (int i = 0; i < count; ++i) {
        const float start = k_dash_period * static_cast<float>(i);
        const float end = std::min(start + k_dash_length, perimeter);
        dashes.push_back(DashSegment{perimeter_point(min, a, b, start), perimeter_point(min, a, b, end)});
    }
    return dashes;
}

// [SECTION] Welcome panel and heading

void render_welcome(bool& open_file_requested, bool is_hovering, bool is_valid) {
    const float width = frame_content_width();
    const float left = ImGui::GetCursorScreenPos().x;
    // Inside the margins of 48 the drop area takes all but 64 of the width, and the panel closes
    // around it: 32 free on either side, as the card row below has.
    const float available_inside = std::max(0.0F, width - 96.0F);
    const float inner_width = std::max(0.0F, available_inside - 64.0F);
    const float outer_width = inner_width + 96.0F;
    ImGui::Dummy(ImVec2(0, 32));

    FrameStyle style;
    style.margins = uniform_margins(48);
    style.fill = palette::k_panel_fill;
    style.rounding = 12;
    style.min_width = inner_width;
    if (!is_hovering) {
        style.stroke_width = 1;
        style.stroke = palette::k_outline;
    } else {
        style.stroke_width = 3;
        style.stroke = is_valid ? palette::k_accent_blue : palette::k_red;
    }
    ImDrawList* draw_list = ImGui::GetWindowDrawList();
    // The shadow is known only once the panel is laid out, and goes under it.
    ImDrawListSplitter splitter;
    splitter.Split(draw_list, 2);
    splitter.SetCurrentChannel(draw_list, 1);
    ImGui::SetCursorScreenPos(ImVec2(left + (width - outer_width) * 0.5F, ImGui::GetCursorScreenPos().y));
    {
        FrameScope frame(style);
        const float inner_left = ImGui::GetCursorScreenPos().x;
        render_heading(inner_left, inner_width);
        if (!is_hovering) {
            ImGui::Dummy(ImVec2(0, 24));
            render_drop_area(open_file_requested, available_inside);
        }
    }
    const ImVec2 panel_min = ImGui::GetItemRectMin();
    const ImVec2 panel_max = ImGui::GetItemRectMax();
    splitter.SetCurrentChannel(draw_list, 0);
    draw_shadow(draw_list, panel_min, panel_max, ImVec2(0, 4), 16, 12, 40);
    splitter.Merge(draw_list);
    ImGui::SetCursorScreenPos(ImVec2(left, ImGui::GetCursorScreenPos().y));
    ImGui::Dummy(ImVec2(0, 32));
}

// [SECTION] Drop area

void render_drop_area(bool& open_file_requested, float available_width) {
    const ImVec2 size(std::max(1.0F, available_width - 64.0F), 240.0F);
    if (ImGui::InvisibleButton("##drop_area", size)) {
        open_file_requested = true;
    }
    const bool hovered = ImGui::IsItemHovered();
    record_item(k_drop_prompt);
    if (hovered) {
        ImGui::SetMouseCursor(ImGuiMouseCursor_Hand);
    }
    const ImVec2 min = ImGui::GetItemRectMin();
    const ImVec2 max = ImGui::GetItemRectMax();
    const float scale =
        animate_value(ImGui::GetID("drop_hover"), hovered ? k_drop_hover_scale : 1.0F, k_drop_hover_seconds);
    const ImVec2 centre((min.x + max.x) * 0.5F, (min.y + max.y) * 0.5F);
    const ImVec2 half((max.x - min.x) * 0.5F * scale, (max.y - min.y) * 0.5F * scale);
    const ImVec2 scaled_min(centre.x - half.x, centre.y - half.y);
    const ImVec2 scaled_max(centre.x + half.x, centre.y + half.y);

    ImDrawList* draw_list = ImGui::GetWindowDrawList();
    // The grown area reaches only a few points into the panel's margin, well inside the window,
    // so it keeps the window's clipping: scrolled under the toolbar, the area stays hidden.
    draw_list->AddRectFilled(scaled_min, scaled_max, to_u32(palette::k_raised_fill), 8.0F);
    const ImU32 dash_colour = to_u32(hovered ? palette::k_accent_blue : k_idle_dash);
    for (const DashSegment& dash : dashed_border(scaled_min, scaled_max)) {
        draw_list->AddLine(dash.from, dash.to, dash_colour, 2.0F);
    }
    text_centered_at("📁", 32, palette::k_muted_text, ImVec2(centre.x, centre.y - 15.0F));
    text_centered_at(k_drop_prompt, 16, palette::k_muted_text, ImVec2(centre.x, centre.y + 20.0F));
}

// [SECTION] Feature cards

void render_feature_cards(float card_width, float card_height, float gap) {
    ImGui::BeginGroup();
    ImGui::Dummy(ImVec2(32, 0));
    bool first = true;
    for (const FeatureCard& card : k_cards) {
        ImGui::SameLine(0, first ? 0.0F : gap);
        first = false;
        ImGui::BeginGroup();
        render_feature_card(card, card_width, card_height);
        ImGui::EndGroup();
    }
    ImGui::SameLine(0, 0);
    ImGui::Dummy(ImVec2(32, 0));
    ImGui::EndGroup();
}

}  // namespace dovrelle

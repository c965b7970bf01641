#include "gui/pages/compare/comparison_group.hpp"

#include <fmt/format.h>

#include <algorithm>

#include "gui/fonts/font_set.hpp"
#include "gui/pages/compare/compare_texts.hpp"
#include "gui/widgets/frame.hpp"
#include "gui/widgets/frame_record.hpp"
#include "gui/widgets/text.hpp"
#include "gui/widgets/text_field.hpp"

namespace dovrelle {

namespace {

inline constexpr float k_value_height = 28.0F;
inline constexpr float k_badge_room = 60.0F;
inline constexpr float k_group_margin_x = 20.0F;
inline constexpr std::string_view k_same_label = "相同";
inline constexpr float k_badge_text_size = 10.0F;
inline constexpr float k_badge_margin_x = 6.0F;  // left and right
inline constexpr float k_badge_margin_y = 2.0F;  // top and bottom
inline constexpr float k_badge_rounding = 4.0F;

// The hover text in a tooltip, through the text helper so its characters get baked; it shows
// the document's values.
void show_tooltip(std::string_view hover) {
    ImGui::BeginTooltip();
    document_text(hover, k_body_text_size, palette::k_white);
    ImGui::EndTooltip();
}

}  // namespace

void comparison_group(const EditorApp& app, std::string_view title, const std::vector<FieldComparison>& rows,
                      CompareSide side) {
    const CompareFilter filter = app.compare_state ? app.compare_state->filter : CompareFilter::All;
    FrameStyle style;
    style.margins = symmetric_margins(k_group_margin_x, 12);
    style.fill = palette::k_panel_fill;
    style.stroke_width = 1.0F;
    style.stroke = palette::k_outline;
    style.rounding = 8.0F;
    // The frame spans the list's width: the grid inside is sized to it, less the right margin.
    style.min_width = std::max(0.0F, ImGui::GetContentRegionAvail().x - 2.0F * k_group_margin_x);
    FrameScope frame(style);
    comparison_group_grid(title, side, rows, filter);
}

void comparison_group_grid(std::string_view title, CompareSide side, const std::vector<FieldComparison>& rows,
                           CompareFilter filter) {
    comparison_group_title(title);
    ImGui::Dummy(ImVec2(0.0F, 8.0F));
    // The identity holds title and side, so each section of each column keeps its own grid.
    const std::string id = fmt::format("compare_section_{}_{}", title, static_cast<int>(side));
    const float width = std::max(1.0F, ImGui::GetContentRegionAvail().x - k_group_margin_x);
    ImGui::PushStyleVar(ImGuiStyleVar_CellPadding, ImVec2(4.0F, 4.0F));
    if (ImGui::BeginTable(id.c_str(), 2, ImGuiTableFlags_NoPadOuterX, ImVec2(width, 0.0F))) {
        ImGui::TableSetupColumn("label", ImGuiTableColumnFlags_WidthFixed);
        ImGui::TableSetupColumn("value", ImGuiTableColumnFlags_WidthStretch);
        comparison_rows(rows, filter, side);
        ImGui::EndTable();
    }
    ImGui::PopStyleVar();
}

void comparison_group_title(std::string_view title) {
    text(title, 15, palette::k_white, FontWeight::bold);
    const ImVec2 title_min = ImGui::GetItemRectMin();
    const ImVec2 title_max = ImGui::GetItemRectMax();
    ImGui::SameLine(0.0F, 8.0F);
    // In a row the separator stands upright, as high as the title.
    const ImVec2 at = ImGui::GetCursorScreenPos();
    ImGui::Dummy(ImVec2(1.0F, title_max.y - title_min.y));
    ImGui::GetWindowDrawList()->AddLine(ImVec2(at.x, title_min.y), ImVec2(at.x, title_max.y),
                                        ImGui::GetColorU32(ImGuiCol_Separator));
}

void comparison_rows(const std::vector<FieldComparison>& rows, CompareFilter filter, CompareSide side) {
    int index = 0;
    for (const FieldComparison& row : rows) {
        ++index;
        if (!row_passes_filter(row, filter)) {
            continue;
        }
        ImGui::PushID(index);
        const std::optional<std::string> hover = row_hover_text(row);
        compare_row(row.label, row_value_text(row, side), is_same_status(row.status), hover);
        ImGui::PopID();
    }
}

void compare_row(std::string_view label, const std::string& value, bool same,
                 const std::optional<std::string>& hover) {
    ImGui::TableNextRow();
    ImGui::TableSetColumnIndex(0);
    compare_row_label(label, same);
    ImGui::TableSetColumnIndex(1);
    compare_value_cell(label, value, same, hover);
}

void compare_row_label(std::string_view label, bool same) {
    // The label sits on the value field's middle line.
    const float lift = std::max(0.0F, (k_value_height - text_size(label, 13).y) * 0.5F);
    ImGui::SetCursorPosY(ImGui::GetCursorPosY() + lift);
    // A custom property's label is its name, a text of the document.
    document_text(label, 13, palette::k_secondary_text);
    if (same) {
        ImGui::SameLine(0.0F, 4.0F);
        text("✓", 10, palette::k_green);
        if (ImGui::IsItemHovered()) {
            show_tooltip("与对比文件相同");
        }
    }
}

void compare_value_cell(std::string_view label, const std::string& value, bool same,
                        const std::optional<std::string>& hover) {
    const float width = std::max(1.0F, ImGui::GetContentRegionAvail().x - (same ? k_badge_room : 0.0F));
    push_font_size(k_body_text_size);
    const float pad_y = std::max(4.0F, (k_value_height - ImGui::GetFontSize()) * 0.5F);
    ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, ImVec2(8.0F, pad_y));
    ImGui::SetNextItemWidth(width);
    // The field shows the value and can be selected and copied, never edited.
    read_only_text_field("##value", value);
    ImGui::PopStyleVar();
    pop_font_size();
    record_item(label);
    record_document_text(value, k_body_text_size, palette::k_white);
    const ImVec2 min = ImGui::GetItemRectMin();
    const ImVec2 max = ImGui::GetItemRectMax();
    const bool hovered = ImGui::IsItemHovered();
    ImDrawList* draw_list = ImGui::GetWindowDrawList();
    if (same) {
        draw_list->AddRect(min, max, to_u32(palette::k_green), 6.0F, 0, 2.0F);
    } else if (hovered) {
        draw_list->AddRect(min, max, to_u32(palette::k_hover_blue), 6.0F, 0, 1.0F);
    }
    if (hovered && hover) {
        show_tooltip(*hover);
    }
    if (same) {
        ImGui::SameLine(0.0F, 8.0F);
        same_badge((min.y + max.y) * 0.5F);
    }
}

void same_badge(float centre_y) {
    const ImVec2 label = text_size(k_same_label, k_badge_text_size, FontWeight::bold);
    const ImVec2 size(label.x + 2.0F * k_badge_margin_x, label.y + 2.0F * k_badge_margin_y);
    // A group from the line's top, so the badge lowered onto the field's middle line keeps the
    // row as high as the field; a frame laid out on the line would take the field's text offset
    // and height instead.
    ImGui::BeginGroup();
    const ImVec2 min(ImGui::GetCursorScreenPos().x, centre_y - size.y * 0.5F);
    const ImVec2 max(min.x + size.x, min.y + size.y);
    ImGui::SetCursorScreenPos(min);
    ImGui::Dummy(size);
    record_item(k_same_label);
    ImGui::GetWindowDrawList()->AddRectFilled(min, max, to_u32(palette::k_green), k_badge_rounding);
    text_centered_at(k_same_label, k_badge_text_size, palette::k_white,
                     ImVec2((min.x + max.x) * 0.5F, (min.y + max.y) * 0.5F), FontWeight::bold);
    ImGui::EndGroup();
}

}  // namespace dovrelle

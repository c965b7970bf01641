#include "gui/pages/compare/compare_page.hpp"

#include <algorithm>

#include "gui/ads/ad_panel.hpp"
#include "gui/app/compare_mode.hpp"
#include "gui/pages/compare/compare_summary.hpp"
#include "gui/pages/compare/document_slot_panel.hpp"
#include "gui/widgets/button.hpp"
#include "gui/widgets/frame.hpp"
#include "gui/widgets/text.hpp"

namespace dovrelle {

namespace {

inline constexpr float k_page_margin = 20.0F;  // the central panel's frame around the page
inline constexpr float k_column_margin = 16.0F;
inline constexpr Rgb k_back_fill{100, 100, 100};

// A plain area of a fixed size that lays its items out like the page: no fill, border or padding.
bool begin_area(const char* id, ImVec2 size) {
    ImGui::PushStyleColor(ImGuiCol_ChildBg, ImVec4(0, 0, 0, 0));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
    const bool open = ImGui::BeginChild(id, ImVec2(std::max(1.0F, size.x), std::max(1.0F, size.y)), false,
                                        ImGuiWindowFlags_NoScrollbar | ImGuiWindowFlags_NoScrollWithMouse);
    ImGui::PopStyleVar();
    ImGui::PopStyleColor();
    return open;
}

void end_area() { ImGui::EndChild(); }

void back_to_single_button(EditorApp& app) {
    ButtonStyle style;
    style.fill = k_back_fill;
    style.min_size = ImVec2(140, 36);
    style.text_colour = palette::k_muted_text;
    if (filled_button("← 返回单文件模式", style)) {
        exit_compare_mode(app);
    }
}

void compare_header(EditorApp& app) {
    const float row_right = ImGui::GetCursorScreenPos().x + ImGui::GetContentRegionAvail().x - k_page_margin;
    const float row_top = ImGui::GetCursorPosY();
    ImGui::Dummy(ImVec2(16.0F, 0.0F));
    ImGui::SameLine(0.0F, 0.0F);
    // The title sits on the middle line of the 36-point button.
    ImGui::SetCursorPosY(row_top + std::max(0.0F, (36.0F - text_size("📊 双文件对比", 20).y) * 0.5F));
    text("📊 双文件对比", 20, palette::k_white);
    ImGui::SameLine(0.0F, 0.0F);
    ImGui::SetCursorPosY(row_top);
    ImGui::SetCursorScreenPos(
        ImVec2(std::max(ImGui::GetCursorScreenPos().x, row_right - 140.0F), ImGui::GetCursorScreenPos().y));
    back_to_single_button(app);
}

void left_document_column(float width, float height, EditorApp& app, const CompareState& snapshot);
void right_document_column(float width, float height, EditorApp& app, const CompareState& snapshot);

void compare_columns(float width, float height, EditorApp& app, const CompareState& snapshot) {
    left_document_column(width, height, app, snapshot);
    ImGui::SameLine(0.0F, 16.0F);
    right_document_column(width, height, app, snapshot);
}

// One column frame of exactly `width` and at least `height` inside its margins.
void document_column(const char* id, std::string_view title, CompareSide side, float width, float height,
                     EditorApp& app, const CompareState& snapshot) {
    FrameStyle style;
    style.margins = uniform_margins(k_column_margin);
    style.fill = palette::k_panel_fill;
    style.stroke_width = 1.0F;
    style.stroke = palette::k_outline;
    style.rounding = 8.0F;
    FrameScope frame(style);
    if (begin_area(id, ImVec2(width, height))) {
        document_slot_panel(title, slot_of(snapshot, side), app, side, snapshot);
    }
    end_area();
}

void left_document_column(float width, float height, EditorApp& app, const CompareState& snapshot) {
    document_column("left_document_column", "左侧文档", CompareSide::Left, width, height, app, snapshot);
}

void right_document_column(float width, float height, EditorApp& app, const CompareState& snapshot) {
    document_column("right_document_column", "右侧文档", CompareSide::Right, width, height, app, snapshot);
}

void compare_documents_area(const CompareState& snapshot, EditorApp& app) {
    // The assessment is stored with every result, so it stands for "a comparison has run".
    if (snapshot.risk) {
        FrameStyle style;
        style.margins = uniform_margins(16);
        style.fill = palette::k_outline;
        style.stroke_width = 1.0F;
        style.stroke = palette::k_outline;
        style.rounding = 8.0F;
        {
            const float width = std::max(0.0F, ImGui::GetContentRegionAvail().x - 32.0F);
            FrameScope frame(style);
            compare_summary_frame(width, snapshot.result, snapshot.filter, app);
        }
        ImGui::Dummy(ImVec2(0.0F, 16.0F));
    }
    const ImVec2 avail = ImGui::GetContentRegionAvail();
    const float column_width = (avail.x - 16.0F - 68.0F) * 0.5F;
    compare_columns(column_width, avail.y - 2.0F * k_column_margin, app, snapshot);
}

void compare_body(float documents_width, float ad_width, float height, const CompareState& snapshot,
                  EditorApp& app, Platform& platform) {
    if (begin_area("compare_documents_area", ImVec2(documents_width, height))) {
        compare_documents_area(snapshot, app);
    }
    end_area();
    ImGui::SameLine(0.0F, 16.0F);
    const ImVec2 at = ImGui::GetCursorScreenPos();
    ImGui::Dummy(ImVec2(1.0F, height));
    ImGui::GetWindowDrawList()->AddLine(at, ImVec2(at.x, at.y + height),
                                        ImGui::GetColorU32(ImGuiCol_Separator));
    ImGui::SameLine(0.0F, 16.0F);
    if (begin_area("compare_ad_column", ImVec2(ad_width, height))) {
        compare_ad_column(snapshot.left.metadata.has_value(), snapshot.right.metadata.has_value(), app,
                          platform);
    }
    end_area();
}

void compare_page_layout(EditorApp& app, const CompareState& snapshot, Platform& platform) {
    ImGui::Dummy(ImVec2(0.0F, 8.0F));
    compare_header(app);
    ImGui::Dummy(ImVec2(0.0F, 16.0F));
    // The page frame's right and bottom margins are not part of the space the body may fill.
    const ImVec2 avail = ImGui::GetContentRegionAvail();
    const float width = avail.x - k_page_margin;
    const float height = avail.y - k_page_margin;
    compare_body((width - 33.0F) * 0.7F, (width - 33.0F) * 0.3F, height, snapshot, app, platform);
    ImGui::Dummy(ImVec2(0.0F, 8.0F));
}

}  // namespace

void compare_page(EditorApp& app, const CompareState& snapshot, Platform& platform) {
    ImGui::BeginGroup();
    compare_page_layout(app, snapshot, platform);
    ImGui::EndGroup();
}

}  // namespace dovrelle

#include "gui/sections/editor_content.hpp"

#include <imgui.h>

#include <algorithm>

#include "gui/ads/ad_panel.hpp"
#include "gui/edits/field_values.hpp"
#include "gui/header/header.hpp"
#include "gui/sections/content_width.hpp"
#include "gui/sections/file_card.hpp"
#include "gui/sections/property_sections.hpp"
#include "gui/sections/welcome.hpp"
#include "gui/widgets/frame.hpp"
#include "gui/widgets/palette.hpp"
#include "gui/widgets/text.hpp"

namespace dovrelle {

namespace {

constexpr float k_status_strip = 20.0F;
constexpr float k_column_gap = 16.0F;
constexpr float k_separator_spacing = 6.0F;
constexpr float k_card_height = 100.0F;
constexpr float k_card_gap = 16.0F;
constexpr const char* k_property_scroll_id = "##property_scroll";

// Room the banner takes below the content: the space of 16, the frame's margins and its row,
// whose text wraps at the frame's right margin as the banner draws it.
[[nodiscard]] float banner_height(const std::string& error_text, float content_width) {
    const float sign_width = text_size("⚠", 16).x;
    const float wrap_width = std::max(content_width - 32.0F - sign_width - 8.0F, 1.0F);
    push_font_size(14);
    const std::string shown = displayable_text(error_text);
    const float text_height =
        ImGui::CalcTextSize(shown.data(), shown.data() + shown.size(), false, wrap_width).y;
    pop_font_size();
    const float row = std::max(text_size("⚠", 16).y, text_height);
    return 16.0F + ImGui::GetStyle().ItemSpacing.y * 2.0F + 12.0F + row + 12.0F;
}

// The height the content may take above the status strip and, when an error is set, the banner.
[[nodiscard]] float content_room(const EditorApp& app, float width) {
    float height = ImGui::GetContentRegionAvail().y - k_status_strip;
    if (app.error_message) {
        height -= banner_height(*app.error_message, width);
    }
    return std::max(height, 0.0F);
}

// The welcome screen and its cards in an area that scrolls when they are taller than the room, so
// the banner below stays in the window. The area is as tall as its content measured in the last
// frame (one measure per drag state, as a drag hides the drop area), so while everything fits it
// looks as if drawn straight into the panel and the drop overlay keeps the free space below it.
// A scroll bar goes in the content frame's right margin: the welcome screen keeps its width.
void render_welcome_screen(EditorApp& app, float room) {
    const float width = frame_content_width();
    ImGuiStorage* storage = ImGui::GetStateStorage();
    const ImGuiID measured_id =
        ImGui::GetID(app.drag_drop.is_hovering ? "welcome_height_drag" : "welcome_height");
    const float measured = storage->GetFloat(measured_id, room);
    const bool scrolls = measured > room;
    const float scrollbar = scrolls ? ImGui::GetStyle().ScrollbarSize : 0.0F;
    const ImGuiWindowFlags flags =
        scrolls ? ImGuiWindowFlags_AlwaysVerticalScrollbar : ImGuiWindowFlags_NoScrollbar;
    ImGui::PushStyleColor(ImGuiCol_ChildBg, ImVec4(0, 0, 0, 0));
    if (ImGui::BeginChild("##welcome_scroll", ImVec2(width + scrollbar, std::min(measured, room)), false,
                          flags)) {
        render_welcome(app.open_file_requested, app.drag_drop.is_hovering, app.drag_drop.is_valid);
        const float card_width = std::max((ImGui::GetContentRegionAvail().x - 96.0F) / 3.0F, 0.0F);
        render_feature_cards(card_width, k_card_height, k_card_gap);
        ImGui::Dummy(ImVec2(0, 32));
        storage->SetFloat(measured_id, ImGui::GetCursorPosY() - ImGui::GetStyle().ItemSpacing.y);
    }
    ImGui::EndChild();
    ImGui::PopStyleColor();
}

// A vertical separator line centred in a strip of the toolkit's separator spacing.
void vertical_separator(float height) {
    const ImVec2 top = ImGui::GetCursorScreenPos();
    ImGui::Dummy(ImVec2(k_separator_spacing, height));
    const float x = top.x + k_separator_spacing * 0.5F;
    ImGui::GetWindowDrawList()->AddLine(ImVec2(x, top.y), ImVec2(x, top.y + height),
                                        ImGui::GetColorU32(ImGuiCol_Separator));
}

void render_file_card_frame(const DocumentMetadata& document) {
    FrameStyle style;
    style.margins = symmetric_margins(12, 8);
    style.fill = palette::k_panel_fill;
    style.stroke_width = 1;
    style.stroke = palette::k_outline;
    style.rounding = 6;
    style.min_width = ImGui::GetContentRegionAvail().x - 24.0F;
    FrameScope frame(style);
    render_file_card(document);
}

}  // namespace

void render_sections(EditorApp& app, const DocumentMetadata& document) {
    render_file_card_frame(document);
    ImGui::Dummy(ImVec2(0, 8));
    if (has_core_section(document)) {
        render_core_section(document, app);
        ImGui::Dummy(ImVec2(0, 16));
    }
    if (has_app_section(document)) {
        render_app_section(document, app);
        ImGui::Dummy(ImVec2(0, 16));
    }
    if (has_custom_section(document)) {
        render_custom_section(document, app);
        ImGui::Dummy(ImVec2(0, 16));
    }
}

void render_document_columns(float left_width, float right_width, float column_height, EditorApp& app,
                             const DocumentMetadata& document, Platform& platform) {
    ImGui::PushStyleColor(ImGuiCol_ChildBg, ImVec4(0, 0, 0, 0));
    // The scroll position lives under this id; the area keeps its size whatever its content.
    if (ImGui::BeginChild(k_property_scroll_id, ImVec2(left_width, column_height), false)) {
        render_sections(app, document);
        keep_scroll_position(k_property_scroll_id);
    }
    ImGui::EndChild();
    ImGui::SameLine(0, k_column_gap);
    vertical_separator(column_height);
    ImGui::SameLine(0, k_column_gap);
    if (ImGui::BeginChild("##ad_column", ImVec2(right_width, column_height), false,
                          ImGuiWindowFlags_NoScrollbar | ImGuiWindowFlags_NoScrollWithMouse)) {
        render_ad_panel(app, platform);
    }
    ImGui::EndChild();
    ImGui::PopStyleColor();
}

void render_editor_content(EditorApp& app, Platform& platform) {
    if (app.document) {
        // Filled before anything is laid out, so the values are on screen in the same frame.
        if (app.edit_buffers.empty()) {
            fill_edit_buffers(*app.document, app.edit_buffers);
        }
        // The width ends at the content frame's right margin, so the columns stay in the window.
        const float width = frame_content_width();
        // An error below columns of the full height would fall off the window, and a failed save
        // would go unseen: the columns give up the banner's room.
        const float height = content_room(app, width);
        const ImVec2 origin = ImGui::GetCursorScreenPos();
        ImGui::GetWindowDrawList()->AddRectFilled(origin, ImVec2(origin.x + width, origin.y + height),
                                                  to_u32(palette::k_window_fill));
        // The separator's strip lies between the columns too, or the advertisement column would end
        // that far past the right margin.
        const float columns_width = std::max(width - 2.0F * k_column_gap - k_separator_spacing, 0.0F);
        ImGui::BeginGroup();
        render_document_columns(columns_width * 0.7F, columns_width * 0.3F, height, app, *app.document,
                                platform);
        ImGui::EndGroup();
    } else {
        render_welcome_screen(app, content_room(app, frame_content_width()));
    }
    if (app.error_message) {
        render_error_banner_frame(*app.error_message);
    }
}

}  // namespace dovrelle

#include "gui/pages/compare/document_slot_panel.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cstdint>

#include "core/text.hpp"
#include "gui/app/compare_mode.hpp"
#include "gui/fonts/font_set.hpp"
#include "gui/pages/compare/compare_texts.hpp"
#include "gui/pages/compare/comparison_group.hpp"
#include "gui/widgets/button.hpp"
#include "gui/widgets/frame.hpp"
#include "gui/widgets/frame_record.hpp"
#include "gui/widgets/text.hpp"

namespace dovrelle {

namespace {

inline constexpr float k_drop_area_half_height = 100.0F;
inline constexpr float k_drop_area_side_room = 40.0F;
inline constexpr const char* k_drop_area_label = "拖放文件到此处";

[[nodiscard]] DocumentSlot* live_slot(EditorApp& app, CompareSide side) {
    if (!app.compare_state) {
        return nullptr;
    }
    return side == CompareSide::Left ? &app.compare_state->left : &app.compare_state->right;
}

// Points the next load at this side and opens the file dialog in the next frame.
void request_file_for(EditorApp& app, CompareSide side) {
    if (!app.compare_state) {
        return;
    }
    app.compare_state->active_side = side;
    app.open_file_requested = true;
}

[[nodiscard]] Rgb default_text_colour() {
    const ImVec4 c = ImGui::GetStyleColorVec4(ImGuiCol_Text);
    const auto byte = [](float v) {
        return static_cast<std::uint8_t>(std::clamp(v, 0.0F, 1.0F) * 255.0F + 0.5F);
    };
    return Rgb{byte(c.x), byte(c.y), byte(c.z), byte(c.w)};
}

// The right and bottom edges of the column window's content, for the space still free in it.
[[nodiscard]] ImVec2 column_content_max() {
    const ImVec2 pos = ImGui::GetWindowPos();
    const ImVec2 max = ImGui::GetWindowContentRegionMax();
    return ImVec2(pos.x + max.x, pos.y + max.y);
}

// The clickable area of an empty side; it takes no layout space.
void slot_drop_area(EditorApp& app, CompareSide side) {
    const ImVec2 free_min = ImGui::GetCursorScreenPos();
    const ImVec2 free_max = column_content_max();
    const float centre_x = (free_min.x + free_max.x) * 0.5F;
    const float centre_y = (free_min.y + free_max.y) * 0.5F;
    const float half_width = std::max(1.0F, (free_max.x - free_min.x - k_drop_area_side_room) * 0.5F);
    const ImVec2 min(centre_x - half_width, centre_y - k_drop_area_half_height);
    const ImVec2 max(centre_x + half_width, centre_y + k_drop_area_half_height);

    ImGui::SetCursorScreenPos(min);
    ImGui::PushID("drop_zone");
    const bool clicked =
        ImGui::InvisibleButton(side == CompareSide::Left ? "0" : "1", ImVec2(max.x - min.x, max.y - min.y));
    ImGui::PopID();
    const bool hovered = ImGui::IsItemHovered();
    record_item(k_drop_area_label);
    ImGui::SetCursorScreenPos(free_min);

    ImDrawList* draw_list = ImGui::GetWindowDrawList();
    draw_list->AddRect(min, max, to_u32(hovered ? palette::k_accent_blue : palette::k_outline), 8.0F, 0,
                       hovered ? 2.5F : 2.0F);
    if (hovered) {
        ImGui::SetMouseCursor(ImGuiMouseCursor_Hand);
    }
    text_centered_at("📁", 48, hovered ? palette::k_accent_blue : palette::k_secondary_text,
                     ImVec2(centre_x, centre_y - 16.0F));
    text_centered_at(k_drop_area_label, 16, hovered ? palette::k_white : palette::k_muted_text,
                     ImVec2(centre_x, centre_y + 28.0F));
    if (clicked) {
        request_file_for(app, side);
    }
}

}  // namespace

const DocumentSlot& slot_of(const CompareState& state, CompareSide side) {
    return side == CompareSide::Left ? state.left : state.right;
}

std::optional<std::string> slot_display_name(const std::filesystem::path& path) {
    // "dir/" names dir, as a trailing separator does not start another component.
    std::filesystem::path trimmed = path;
    while (!trimmed.empty() && !trimmed.has_filename() && trimmed.has_relative_path()) {
        trimmed = trimmed.parent_path();
    }
    const std::filesystem::path name = trimmed.filename();
    if (name.empty() || name == "." || name == "..") {
        return std::nullopt;
    }
    return path_display_text(name);
}

void document_slot_panel(std::string_view side_title, const DocumentSlot& slot, EditorApp& app,
                         CompareSide side, const CompareState& snapshot) {
    slot_file_name(side_title, slot);
    ImGui::Dummy(ImVec2(0.0F, 16.0F));
    slot_buttons(app, side);
    ImGui::Dummy(ImVec2(0.0F, 16.0F));
    // An error wins over an earlier document: the side shows why its last load failed.
    if (slot.error) {
        FrameStyle style;
        style.margins = uniform_margins(16);
        style.fill = palette::k_panel_fill;
        style.stroke_width = 1.0F;
        style.stroke = palette::k_red;
        style.rounding = 6.0F;
        style.min_width = std::max(0.0F, ImGui::GetContentRegionAvail().x - 32.0F);
        FrameScope frame(style);
        slot_error_label(*slot.error);
    } else if (slot.metadata) {
        const std::string id = fmt::format("slot_list_{}", static_cast<int>(side));
        const ImVec2 avail = ImGui::GetContentRegionAvail();
        ImGui::BeginChild(id.c_str(), ImVec2(std::max(1.0F, avail.x), std::max(1.0F, avail.y)), false);
        slot_property_list(snapshot, app, side);
        ImGui::EndChild();
    } else {
        slot_drop_area(app, side);
    }
}

void slot_file_name(std::string_view side_title, const DocumentSlot& slot) {
    text(side_title, 14, palette::k_muted_text);
    if (!slot.path) {
        return;
    }
    const std::optional<std::string> name = slot_display_name(*slot.path);
    if (!name) {
        return;
    }
    ImGui::SameLine(0.0F, 8.0F);
    text("📄", 14, default_text_colour());
    ImGui::SameLine(0.0F, 8.0F);
    text(*name, 14, palette::k_white);
    record_item(*name);
    if (ImGui::IsItemHovered()) {
        ImGui::BeginTooltip();
        text("完整路径:", k_body_text_size, palette::k_white);
        text(path_display_text(*slot.path), k_body_text_size, palette::k_white);
        ImGui::EndTooltip();
    }
}

void slot_buttons(EditorApp& app, CompareSide side) {
    ButtonStyle open_style;
    open_style.fill = palette::k_accent_blue;
    open_style.min_size = ImVec2(90, 26);
    open_style.text_size = 12.0F;
    if (filled_button("打开新文件", open_style)) {
        request_file_for(app, side);
    }
    ImGui::SameLine(0.0F, 8.0F);
    ButtonStyle clear_style = open_style;
    clear_style.fill = palette::k_raised_fill;
    clear_style.min_size = ImVec2(70, 26);
    if (filled_button("× 清空", clear_style)) {
        if (DocumentSlot* slot = live_slot(app, side)) {
            // The comparison goes with the document: lists and summary are only ever drawn for
            // the two documents the sides hold.
            *slot = DocumentSlot{};
            app.compare_state->needs_compare = false;
            app.compare_state->result.reset();
            app.compare_state->risk.reset();
        }
    }
}

void slot_error_label(std::string_view error) { text(fmt::format("错误: {}", error), 14, palette::k_white); }

void slot_property_list(const CompareState& snapshot, EditorApp& app, CompareSide side) {
    if (!snapshot.result) {
        compare_hint_label(
            slot_hint(snapshot.left.metadata.has_value(), snapshot.right.metadata.has_value()));
        return;
    }
    const ComparisonResult& result = *snapshot.result;
    comparison_group(app, "核心属性", result.core_fields, side);
    ImGui::Dummy(ImVec2(0.0F, 8.0F));
    comparison_group(app, "应用属性", result.app_fields, side);
    ImGui::Dummy(ImVec2(0.0F, 8.0F));
    comparison_group(app, "自定义属性", result.custom_fields, side);
    ImGui::Dummy(ImVec2(0.0F, 12.0F));

    std::optional<std::filesystem::path> chosen_path;
    if (const DocumentSlot* live = live_slot(app, side); live != nullptr && live->path) {
        const float avail = ImGui::GetContentRegionAvail().x;
        ImGui::SetCursorPosX(ImGui::GetCursorPosX() + std::max(0.0F, (avail - 270.0F) * 0.5F));
        edit_this_file_button(chosen_path, *live->path);
        ImGui::Dummy(ImVec2(0.0F, 16.0F));
    }
    ImGui::Dummy(ImVec2(0.0F, 80.0F));
    if (chosen_path) {
        edit_file_in_editor(app, *chosen_path);
    }
}

void compare_hint_label(std::string_view hint) {
    const ImVec2 avail = ImGui::GetContentRegionAvail();
    ImGui::Dummy(ImVec2(0.0F, std::max(0.0F, avail.y * 0.5F - 20.0F)));
    const float width = text_size(hint, 14).x;
    ImGui::SetCursorPosX(ImGui::GetCursorPosX() + std::max(0.0F, (avail.x - width) * 0.5F));
    text(hint, 14, palette::k_muted_text);
}

void edit_this_file_button(std::optional<std::filesystem::path>& chosen_path,
                           const std::filesystem::path& slot_path) {
    ButtonStyle style;
    style.fill = palette::k_green;
    style.min_size = ImVec2(270, 32);
    if (filled_button("修改meta值", style)) {
        chosen_path = slot_path;
    }
}

}  // namespace dovrelle

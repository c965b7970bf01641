#include "gui/header/status_bar.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "gui/header/header.hpp"
#include "gui/widgets/frame.hpp"
#include "gui/widgets/text.hpp"

namespace dovrelle {

namespace {

constexpr float k_bar_margin_x = 24.0F;
constexpr float k_bar_margin_y = 12.0F;
constexpr float k_status_text_size = 13.0F;
constexpr float k_note_text_size = 12.0F;
constexpr float k_badge_margin_x = 8.0F;
constexpr float k_badge_margin_y = 4.0F;

[[nodiscard]] bool shows_badge(const EditorApp& app) {
    return app.compare_state == nullptr && !app.modified_fields.empty();
}

}  // namespace

float status_bar_height(const EditorApp& app) {
    // The tallest item of the row: the status text (which may hold line breaks, as a path can),
    // the change badge with its margins, or the size of a 12-point note.
    float row =
        std::max(text_size(app.status_message, k_status_text_size).y, text_size("0", k_note_text_size).y);
    if (shows_badge(app)) {
        row = std::max(row, text_size("⚡", k_note_text_size).y + 2.0F * k_badge_margin_y);
    }
    // The separator takes no height of its own, only the item spacing below it.
    return ImGui::GetStyle().ItemSpacing.y + k_bar_margin_y + row + k_bar_margin_y;
}

std::string format_file_size(std::uintmax_t bytes) {
    if (bytes < 1024U) {
        return fmt::format("{} B", bytes);
    }
    if (bytes < 1048576U) {
        return fmt::format("{:.1f} KB", static_cast<double>(bytes) / 1024.0);
    }
    return fmt::format("{:.1f} MB", static_cast<double>(bytes) / 1048576.0);
}

void render_status_bar(const EditorApp& app) {
    ImGui::Separator();
    FrameStyle style;
    style.margins = symmetric_margins(k_bar_margin_x, k_bar_margin_y);
    FrameScope frame(style);
    text(app.status_message, k_status_text_size, palette::k_muted_text);
    const bool comparing = app.compare_state != nullptr;
    const bool loaded = app.current_file.has_value();
    if (!comparing) {
        if (shows_badge(app)) {
            ImGui::SameLine(0, 16);
            FrameStyle badge;
            badge.margins = symmetric_margins(k_badge_margin_x, k_badge_margin_y);
            badge.fill = palette::k_orange;
            badge.rounding = 4;
            FrameScope badge_frame(badge);
            text("⚡", k_note_text_size, palette::k_white);
            ImGui::SameLine();
            text(fmt::format("{} 个字段已修改", app.modified_fields.size()), k_note_text_size,
                 palette::k_white);
        } else if (loaded) {
            ImGui::SameLine(0, 16);
            text("●", 8, palette::k_green);
            ImGui::SameLine();
            text("已就绪", 12, palette::k_secondary_text);
        }
        if (loaded) {
            ImGui::SameLine(0, 32);
            text("💾", 12, palette::k_secondary_text);
            ImGui::SameLine();
            text("自动备份已启用", 12, palette::k_secondary_text);
        }
    }
    std::optional<std::string> size_label;
    if (!loaded) {
        size_label = "未加载文件";
    } else {
        std::error_code ec;
        const std::uintmax_t bytes = std::filesystem::file_size(*app.current_file, ec);
        if (!ec) {
            size_label = format_file_size(bytes);
        }
    }
    if (size_label) {
        // The right end of the row: right-aligned against the window's content edge.
        const float width = text_size(*size_label, 12).x;
        const float right = ImGui::GetWindowContentRegionMax().x + ImGui::GetWindowPos().x - k_bar_margin_x;
        ImGui::SameLine();
        const float x = std::max(ImGui::GetCursorScreenPos().x, right - width);
        ImGui::SetCursorScreenPos(ImVec2(x, ImGui::GetCursorScreenPos().y));
        text(*size_label, 12, palette::k_secondary_text);
    }
}

}  // namespace dovrelle

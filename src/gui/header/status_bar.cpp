#include <filesystem>
#include <system_error>

#include <fmt/format.h>

#include "gui/header/header.hpp"
#include "gui/widgets/frame.hpp"
#include "gui/widgets/text.hpp"

namespace dovrelle {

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
    style.margins = symmetric_margins(24, 12);
    FrameScope frame(style);
    text(app.status_message, 13, palette::muted_text);
    const bool comparing = app.compare_state != nullptr;
    const bool loaded = app.current_file.has_value();
    if (!comparing) {
        if (!app.modified_fields.empty()) {
            ImGui::SameLine(0, 16);
            FrameStyle badge;
            badge.margins = symmetric_margins(8, 4);
            badge.fill = palette::orange;
            badge.rounding = 4;
            FrameScope badge_frame(badge);
            text("⚡", 12, palette::white);
            ImGui::SameLine();
            text(fmt::format("{} 个字段已修改", app.modified_fields.size()), 12, palette::white);
        } else if (loaded) {
            ImGui::SameLine(0, 16);
            text("●", 8, palette::green);
            ImGui::SameLine();
            text("已就绪", 12, palette::secondary_text);
        }
        if (loaded) {
            ImGui::SameLine(0, 32);
            text("💾", 12, palette::secondary_text);
            ImGui::SameLine();
            text("自动备份已启用", 12, palette::secondary_text);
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
        const float right = ImGui::GetWindowContentRegionMax().x + ImGui::GetWindowPos().x - 24.0F;
        ImGui::SameLine();
        const float x = std::max(ImGui::GetCursorScreenPos().x, right - width);
        ImGui::SetCursorScreenPos(ImVec2(x, ImGui::GetCursorScreenPos().y));
        text(*size_label, 12, palette::secondary_text);
    }
}

}  // namespace dovrelle

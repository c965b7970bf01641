#include <fmt/format.h>

#include "gui/app/compare_mode.hpp"
#include "gui/file_ops/csv_export.hpp"
#include "gui/file_ops/load_file.hpp"
#include "gui/header/header.hpp"
#include "gui/widgets/button.hpp"
#include "gui/widgets/text.hpp"

namespace dovrelle {

namespace {

inline constexpr Rgb k_export_fill{10, 190, 204};
inline constexpr Rgb k_restore_fill{255, 204, 0};

void reload_current_file(EditorApp& app) {
    if (!app.current_file) {
        return;
    }
    const std::filesystem::path path = *app.current_file;
    Result<void> reloaded = load_file(path, editor_load_target(app));
    if (!reloaded) {
        app.error_message = "Failed to reload file: " + reloaded.error().text();
    }
}

void render_status_indicator(const EditorApp& app) {
    std::optional<std::string> label;
    Rgb dot = palette::k_green;
    if (!app.modified_fields.empty()) {
        dot = palette::k_orange;
        label = fmt::format("{} unsaved changes", app.modified_fields.size());
    } else if (app.current_file) {
        label = "已就绪";
    }
    if (!label) {
        return;
    }
    const float gap = ImGui::GetStyle().ItemSpacing.x;
    const float width = text_size("●", 12).x + gap + text_size(*label, 13).x;
    const float right = ImGui::GetWindowPos().x + ImGui::GetWindowContentRegionMax().x - 24.0F;
    ImGui::SetCursorScreenPos(
        ImVec2(std::max(ImGui::GetCursorScreenPos().x, right - width), ImGui::GetCursorScreenPos().y));
    text("●", 12, dot);
    ImGui::SameLine();
    text(*label, 13, palette::k_secondary_text);
}

}  // namespace

void render_toolbar(EditorApp& app, Platform& platform) {
    const bool loaded = app.current_file.has_value();
    const ImVec2 size120(120, 36);
    if (filled_button("📁 打开文件", palette::k_accent_blue, size120)) {
        app.open_file_requested = true;
    }
    ImGui::SameLine(0, 8);
    if (filled_button("💾 保存到文件", palette::k_green, ImVec2(140, 36),
                      loaded && !app.modified_fields.empty())) {
        app.show_confirm_save = true;
    }
    ImGui::SameLine(0, 8);
    if (filled_button("🗑 清空所有", palette::k_red, size120, loaded && !app.edit_buffers.empty())) {
        app.show_confirm_clear = true;
    }
    ImGui::SameLine(0, 8);
    if (filled_button("🎲 智能填充", palette::k_accent_blue, size120, loaded && !app.edit_buffers.empty())) {
        app.show_random_fill = true;
    }
    ImGui::SameLine(0, 8);
    if (filled_button("📤 导出CSV", k_export_fill, size120, loaded)) {
        export_csv(app.document, app.current_file, app.error_message, app.status_message, platform);
    }
    ImGui::SameLine(0, 8);
    if (filled_button("🔄 恢复", k_restore_fill, size120, loaded)) {
        reload_current_file(app);
    }
    // The comparison-mode button sits at the right end of the row.
    ImGui::SameLine();
    const float compare_width = 140.0F;
    const float right = ImGui::GetWindowPos().x + ImGui::GetWindowContentRegionMax().x - 24.0F;
    ImGui::SetCursorScreenPos(ImVec2(std::max(ImGui::GetCursorScreenPos().x, right - compare_width),
                                     ImGui::GetCursorScreenPos().y));
    if (filled_button("🔍 双文件对比模式", palette::k_orange, ImVec2(compare_width, 36))) {
        if (!app.modified_fields.empty()) {
            // This time the dialog asks about entering comparison mode, not about a file.
            app.pending_edit_file.reset();
            app.pending_close = false;
            app.show_unsaved_warning = true;
        } else {
            enter_compare_mode(app);
        }
    }
    render_status_indicator(app);
}

}  // namespace dovrelle

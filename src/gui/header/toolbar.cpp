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
inline constexpr float k_button_gap = 8.0F;
const ImVec2 k_file_button_size{120, 36};
const ImVec2 k_wide_button_size{140, 36};

// The right end of the band's content: the toolbar's frame leaves a margin of 24.
[[nodiscard]] float band_right() {
    return ImGui::GetWindowPos().x + ImGui::GetWindowContentRegionMax().x - 24.0F;
}

// The buttons stand left to right, 8 apart; one that would cross the band's right end starts a
// new row instead, so in a narrow window every button stays whole and clickable.
class ButtonRow {
public:
    // Puts the cursor where a button of the label and minimum size goes next.
    void place(std::string_view label, ImVec2 min_size) {
        const float width = button_width(label, min_size);
        if (placed_any_ && ImGui::GetItemRectMax().x + k_button_gap + width <= band_right()) {
            ImGui::SameLine(0, k_button_gap);
        } else if (placed_any_) {
            // Rows stand as far apart as the buttons in a row.
            ImGui::SetCursorPosY(ImGui::GetCursorPosY() + k_button_gap - ImGui::GetStyle().ItemSpacing.y);
        }
        placed_any_ = true;
    }
    // The same for the button that stands at the right end of its row.
    void place_at_end(std::string_view label, ImVec2 min_size) {
        place(label, min_size);
        const ImVec2 cursor = ImGui::GetCursorScreenPos();
        ImGui::SetCursorScreenPos(
            ImVec2(std::max(cursor.x, band_right() - button_width(label, min_size)), cursor.y));
    }

private:
    // A filled button grows to its label beyond its minimum size.
    [[nodiscard]] static float button_width(std::string_view label, ImVec2 min_size) {
        return std::max(min_size.x, text_size(label, 14).x + ImGui::GetStyle().FramePadding.x * 2.0F);
    }

    bool placed_any_ = false;
};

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
    ImGui::SetCursorScreenPos(
        ImVec2(std::max(ImGui::GetCursorScreenPos().x, band_right() - width), ImGui::GetCursorScreenPos().y));
    text("●", 12, dot);
    ImGui::SameLine();
    text(*label, 13, palette::k_secondary_text);
}

}  // namespace

void render_toolbar(EditorApp& app, Platform& platform) {
    const bool loaded = app.current_file.has_value();
    ButtonRow row;
    row.place("📁 打开文件", k_file_button_size);
    if (filled_button("📁 打开文件", palette::k_accent_blue, k_file_button_size)) {
        app.open_file_requested = true;
    }
    row.place("💾 保存到文件", k_wide_button_size);
    if (filled_button("💾 保存到文件", palette::k_green, k_wide_button_size,
                      loaded && !app.modified_fields.empty())) {
        app.show_confirm_save = true;
    }
    row.place("🗑 清空所有", k_file_button_size);
    if (filled_button("🗑 清空所有", palette::k_red, k_file_button_size,
                      loaded && !app.edit_buffers.empty())) {
        app.show_confirm_clear = true;
    }
    row.place("🎲 智能填充", k_file_button_size);
    if (filled_button("🎲 智能填充", palette::k_accent_blue, k_file_button_size,
                      loaded && !app.edit_buffers.empty())) {
        app.show_random_fill = true;
    }
    row.place("📤 导出CSV", k_file_button_size);
    if (filled_button("📤 导出CSV", k_export_fill, k_file_button_size, loaded)) {
        export_csv(app.document, app.current_file, app.error_message, app.status_message, platform);
    }
    row.place("🔄 恢复", k_file_button_size);
    if (filled_button("🔄 恢复", k_restore_fill, k_file_button_size, loaded)) {
        reload_current_file(app);
    }
    row.place_at_end("🔍 双文件对比模式", k_wide_button_size);
    if (filled_button("🔍 双文件对比模式", palette::k_orange, k_wide_button_size)) {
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

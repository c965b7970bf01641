#include <array>
#include <string>
#include <vector>

#include "gui/dialogs/dialog_layout.hpp"
#include "gui/dialogs/dialogs.hpp"
#include "gui/widgets/frame.hpp"
#include "gui/widgets/text.hpp"

namespace dovrelle {

namespace {

constexpr float k_width = 500.0F;
constexpr float k_list_height = 120.0F;
constexpr float k_list_margin = 12.0F;

// One pending change per modified key with a buffer: the key and the text it will be saved with.
[[nodiscard]] std::vector<std::vector<RowText>> pending_change_rows(const FieldTextMap& modified_fields,
                                                                    const FieldTextMap& edit_buffers,
                                                                    std::vector<std::string>& quoted) {
    quoted.reserve(modified_fields.size());
    std::vector<std::vector<RowText>> rows;
    for (const auto& entry : modified_fields) {
        const auto buffer = edit_buffers.find(entry.first);
        if (buffer == edit_buffers.end()) {
            continue;
        }
        quoted.push_back("\"" + buffer->second + "\"");
        rows.push_back({
            {"•", 12, palette::k_accent_blue, {}},
            {entry.first, 12, palette::k_secondary_text, 4.0F},
            {"→", 0, default_text_colour(), {}},
            {quoted.back(), 12, palette::k_white, {}},
        });
    }
    return rows;
}

}  // namespace

bool confirm_modification_dialog(bool& open, const FieldTextMap& modified_fields,
                                 const FieldTextMap& edit_buffers, std::size_t& saved_field_count) {
    if (!open) {
        return false;
    }
    bool confirmed = false;
    if (begin_dialog_window("确认元数据修改", k_width)) {
        const float content_width = ImGui::GetContentRegionAvail().x;
        CentredColumn column("##confirm_modification", content_width);
        column.item([] {
            const std::array<RowText, 2> warning{{
                {"⚠", 24, palette::k_orange, {}},
                {"此操作将修改原始文件", 16, palette::k_white, 8.0F},
            }};
            text_row(warning);
        });
        column.space(16);
        column.item([] { text("将应用以下更改：", 14, palette::k_muted_text); });
        column.space(8);
        if (!modified_fields.empty()) {
            column.item([&] {
                FrameStyle style;
                style.margins = uniform_margins(k_list_margin);
                style.rounding = 6;
                style.fill = palette::k_panel_fill;
                FrameScope frame(style);
                std::vector<std::string> quoted;
                const auto rows = pending_change_rows(modified_fields, edit_buffers, quoted);
                text_list_scroll_area("##pending_changes", content_width - 2 * k_list_margin, k_list_height,
                                      rows);
            });
        }
        column.space(12);
        column.item([] {
            FrameStyle style;
            style.margins = symmetric_margins(12, 8);
            style.rounding = 6;
            style.fill = palette::k_panel_fill;
            FrameScope frame(style);
            const std::array<RowText, 2> backup{{
                {"💾", 14, palette::k_green, {}},
                {"将自动创建备份", 13, palette::k_muted_text, 4.0F},
            }};
            text_row(backup);
        });
        column.space(16);
        column.item([&] {
            (void)dialog_button("取消", palette::k_raised_fill, ImVec2(100, 36), open);
            ImGui::SameLine(0, 12);
            confirmed = dialog_button("确认修改", palette::k_orange, ImVec2(180, 36), open);
        });
    }
    end_dialog_window();
    if (confirmed) {
        saved_field_count = modified_fields.size();
    }
    return confirmed;
}

}  // namespace dovrelle

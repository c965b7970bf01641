#include <fmt/format.h>

#include <array>
#include <string>
#include <vector>

#include "gui/dialogs/dialog_layout.hpp"
#include "gui/dialogs/dialogs.hpp"
#include "gui/widgets/frame.hpp"
#include "gui/widgets/text.hpp"

namespace dovrelle {

namespace {

constexpr float k_width = 480.0F;
constexpr float k_list_height = 100.0F;
constexpr float k_list_margin = 12.0F;

// One row per unsaved change: the key and the text the field had before it was first edited.
[[nodiscard]] std::vector<std::vector<RowText>> unsaved_change_rows(const FieldTextMap& modified_fields,
                                                                    std::vector<std::string>& quoted) {
    quoted.reserve(modified_fields.size());
    std::vector<std::vector<RowText>> rows;
    for (const auto& [key, before] : modified_fields) {
        quoted.push_back("\"" + before + "\"");
        rows.push_back({
            {"•", 12, palette::k_accent_blue, {}},
            {key, 12, palette::k_secondary_text, 4.0F},
            {"：", 0, default_text_colour(), {}},
            {quoted.back(), 12, palette::k_muted_text, {}},
        });
    }
    return rows;
}

}  // namespace

bool unsaved_changes_dialog(bool& open, const FieldTextMap& modified_fields) {
    if (!open) {
        return false;
    }
    bool confirmed = false;
    if (begin_dialog_window("未保存的修改", k_width)) {
        const float content_width = ImGui::GetContentRegionAvail().x;
        CentredColumn column("##unsaved_changes", content_width);
        column.item([] {
            const std::array<RowText, 2> warning{{
                {"⚠", 24, palette::k_orange, {}},
                {"您修改的meta信息尚未保存，是否要离开？", 16, palette::k_white, 8.0F},
            }};
            text_row(warning);
        });
        column.space(16);
        if (!modified_fields.empty()) {
            column.item([&] {
                FrameStyle style;
                style.margins = uniform_margins(k_list_margin);
                style.rounding = 6;
                style.fill = palette::k_panel_fill;
                FrameScope frame(style);
                CentredColumn inner("##unsaved_list");
                inner.item([&] {
                    text(fmt::format("您有 {} 个字段的修改未保存", modified_fields.size()), 14,
                         palette::k_muted_text);
                });
                inner.space(8);
                inner.item([&] {
                    std::vector<std::string> quoted;
                    const auto rows = unsaved_change_rows(modified_fields, quoted);
                    text_list_scroll_area("##unsaved_rows", content_width - 2 * k_list_margin, k_list_height,
                                          rows);
                });
            });
            column.space(12);
        }
        column.item([&] {
            confirmed = dialog_button("确认离开", palette::k_raised_fill, ImVec2(100, 36), open);
            ImGui::SameLine(0, 12);
            (void)dialog_button("返回", palette::k_accent_blue, ImVec2(100, 36), open);
        });
    }
    end_dialog_window();
    return confirmed;
}

}  // namespace dovrelle

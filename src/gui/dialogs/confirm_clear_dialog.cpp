#include <array>
#include <string_view>

#include "gui/dialogs/dialog_layout.hpp"
#include "gui/dialogs/dialogs.hpp"
#include "gui/widgets/frame.hpp"
#include "gui/widgets/text.hpp"

namespace dovrelle {

namespace {

constexpr float k_width = 500.0F;

constexpr std::array<std::string_view, 4> k_cleared_groups{
    "• Title, Creator, Last Modified By, Revision",
    "• Created, Modified timestamps",
    "• Application, Company, Template",
    "• All custom properties",
};

}  // namespace

bool confirm_clear_dialog(bool& open) {
    if (!open) {
        return false;
    }
    bool confirmed = false;
    if (begin_dialog_window("确认清除所有数据", k_width)) {
        CentredColumn column("##confirm_clear", ImGui::GetContentRegionAvail().x);
        column.item([] {
            const std::array<RowText, 2> warning{{
                {"⚠", 28, palette::k_red, {}},
                {"这将清除所有可编辑的值，清空后保存到文件才会有效哦！", 16, palette::k_white, 12.0F},
            }};
            text_row(warning);
        });
        column.space(16);
        column.item([] {
            FrameStyle style;
            style.margins = uniform_margins(16);
            style.rounding = 8;
            style.fill = palette::k_panel_fill;
            style.stroke_width = 2;
            style.stroke = palette::k_red;
            FrameScope frame(style);
            CentredColumn inner("##danger");
            inner.item([] { text("🔥 危险：此操作无法撤销！", 14, palette::k_red); });
            inner.space(8);
            inner.item([] { text("所有元数据字段将被清空：", 13, palette::k_muted_text); });
            inner.space(4);
            for (std::string_view line : k_cleared_groups) {
                inner.item([line] { text(line, 12, palette::k_secondary_text); });
            }
        });
        column.space(16);
        column.item([&] {
            (void)dialog_button("取消", palette::k_raised_fill, ImVec2(100, 36), open);
            ImGui::SameLine(0, 12);
            confirmed = dialog_button("🗑 清除所有数据", palette::k_red, ImVec2(160, 36), open);
        });
    }
    end_dialog_window();
    return confirmed;
}

}  // namespace dovrelle

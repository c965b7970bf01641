#include <array>
#include <string_view>

#include "gui/dialogs/dialog_layout.hpp"
#include "gui/dialogs/dialogs.hpp"
#include "gui/widgets/frame.hpp"
#include "gui/widgets/text.hpp"

namespace dovrelle {

namespace {

constexpr float k_width = 520.0F;

constexpr std::array<std::string_view, 5> k_generated_kinds{
    "• 姓名：随机中英文姓名（如 张三, Jane Smith）",
    "• 日期：真实的时间戳",
    "• 公司/模板：随机字符串",
    "• 应用程序：WPS Office格式带版本信息",
    "• Custom properties: 各种格式转 Base64",
};

}  // namespace

bool random_fill_dialog(bool& open) {
    if (!open) {
        return false;
    }
    bool confirmed = false;
    if (begin_dialog_window("智能填充随机元数据", k_width)) {
        CentredColumn column("##random_fill", ImGui::GetContentRegionAvail().x);
        column.item([] {
            const std::array<RowText, 2> heading{{
                {"🎲", 28, palette::k_accent_blue, {}},
                {"每次不一样的随机仿真元数据", 16, palette::k_white, 12.0F},
            }};
            text_row(heading);
        });
        column.space(16);
        column.item([] {
            FrameStyle style;
            style.margins = uniform_margins(16);
            style.rounding = 8;
            style.fill = palette::k_panel_fill;
            style.stroke_width = 1;
            style.stroke = palette::k_accent_blue;
            FrameScope frame(style);
            CentredColumn inner("##what_is_generated");
            inner.item([] { text("🎯 用模仿真实的数据智能填充所有可编辑字段", 14, palette::k_white); });
            inner.space(8);
            inner.item([] {
                text("元数据全清空也是一种可被识别的模式，这里可以为你生成：", 13, palette::k_muted_text);
            });
            inner.space(4);
            for (std::string_view line : k_generated_kinds) {
                inner.item([line] { text(line, 12, palette::k_secondary_text); });
            }
        });
        column.space(16);
        column.item([&] {
            (void)dialog_button("取消", palette::k_raised_fill, ImVec2(100, 36), open);
            ImGui::SameLine(0, 12);
            confirmed = dialog_button("🎲 生成随机数据", palette::k_accent_blue, ImVec2(160, 36), open);
        });
    }
    end_dialog_window();
    return confirmed;
}

}  // namespace dovrelle

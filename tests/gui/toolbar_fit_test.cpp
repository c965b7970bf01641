// The toolbar at every window size: each button whole, inside the band's margins and clickable;
// one row at the start-up size.
#include <gtest/gtest.h>

#include <array>
#include <string_view>

#include "gui/compare_fixture.hpp"

namespace dovrelle::test {
namespace {

constexpr float k_band_margin = 24.0F;

struct ToolbarButton {
    std::string_view label;
    float min_width;
};

constexpr std::array<ToolbarButton, 7> k_buttons{{
    {"📁 打开文件", 120},
    {"💾 保存到文件", 140},
    {"🗑 清空所有", 120},
    {"🎲 智能填充", 120},
    {"📤 导出CSV", 120},
    {"🔄 恢复", 120},
    {"🔍 双文件对比模式", 140},
}};

[[nodiscard]] bool overlap(const RecordedItem& a, const RecordedItem& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

TEST(ToolbarFit, EveryButtonIsWholeInsideTheBandAndClickableAtEverySize) {
    TempDir dir;
    const auto path = write_titled_docx(dir, "a.docx", "Plan");
    for (const ImVec2 size :
         {ImVec2(800, 600), ImVec2(900, 600), ImVec2(1000, 700), ImVec2(1280, 800), ImVec2(1920, 1080)}) {
        SCOPED_TRACE(testing::Message() << size.x << "x" << size.y);
        GuiHarness gui;
        gui.display_size = size;
        open_through_dialog(gui, path);
        edit_title(*gui.app, "Plan", "Plan B");
        gui.frames(2);
        std::vector<RecordedItem> drawn;
        for (const ToolbarButton& button : k_buttons) {
            const std::optional<RecordedItem> item = gui.record().find_item(button.label);
            ASSERT_TRUE(item) << button.label;
            EXPECT_TRUE(item->enabled) << button.label;
            EXPECT_GE(item->min.x, k_band_margin) << button.label;
            EXPECT_LE(item->max.x, size.x - k_band_margin) << button.label;
            EXPECT_GE(item->max.x - item->min.x, button.min_width) << button.label;
            EXPECT_GE(item->max.y - item->min.y, 36.0F) << button.label;
            EXPECT_LE(item->max.y, size.y) << button.label;
            for (const RecordedItem& earlier : drawn) {
                EXPECT_FALSE(overlap(*item, earlier)) << button.label << " and " << earlier.label;
            }
            drawn.push_back(*item);
        }
        ASSERT_TRUE(gui.click("🔍 双文件对比模式"));
        EXPECT_TRUE(gui.app->show_unsaved_warning);
        gui.app->modified_fields.clear();
        gui.frame();
        ASSERT_TRUE(gui.click("🔄 恢复"));
        EXPECT_EQ(gui.app->status_message, "Loaded: " + path.string());
    }
}

TEST(ToolbarFit, AtTheStartUpSizeTheButtonsStandInOneRowWithTheComparisonButtonAtItsEnd) {
    GuiHarness gui;
    gui.frames(2);
    const std::optional<RecordedItem> first = gui.record().find_item(k_buttons.front().label);
    ASSERT_TRUE(first);
    EXPECT_FLOAT_EQ(first->min.x, k_band_margin);
    float left = first->min.x;
    for (const ToolbarButton& button : k_buttons) {
        const std::optional<RecordedItem> item = gui.record().find_item(button.label);
        ASSERT_TRUE(item) << button.label;
        EXPECT_FLOAT_EQ(item->min.y, first->min.y) << button.label;
        if (button.label != k_buttons.back().label) {
            EXPECT_FLOAT_EQ(item->min.x, left) << button.label;
            left = item->max.x + 8.0F;
        } else {
            EXPECT_FLOAT_EQ(item->max.x, gui.display_size.x - k_band_margin);
        }
    }
}

}  // namespace
}  // namespace dovrelle::test

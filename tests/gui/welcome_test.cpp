// The welcome screen: its texts, the drop area's click, hover animation and dashed border.
#include "gui/sections/welcome.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "gui/harness.hpp"

namespace dovrelle::test {
namespace {

TEST(WelcomeBorder, DashesFollowThePerimeterAndCutAcrossCorners) {
    // 2 · (400 + 240) / 12 = 106.7: 106 dashes.
    const auto dashes = dashed_border(ImVec2(0, 0), ImVec2(400, 240));
    ASSERT_EQ(dashes.size(), 106U);
    EXPECT_FLOAT_EQ(dashes[0].from.x, 0);
    EXPECT_FLOAT_EQ(dashes[0].to.x, 8);
    EXPECT_FLOAT_EQ(dashes[0].to.y, 0);
    // Dash 33 starts at d = 396 on the top edge and ends at d = 404, 4 down the right edge.
    EXPECT_FLOAT_EQ(dashes[33].from.x, 396);
    EXPECT_FLOAT_EQ(dashes[33].from.y, 0);
    EXPECT_FLOAT_EQ(dashes[33].to.x, 400);
    EXPECT_FLOAT_EQ(dashes[33].to.y, 4);
    // Along the bottom the walk goes left; up the left edge it goes up.
    EXPECT_FLOAT_EQ(dashes[60].from.x, 400 - (720 - 640));
    EXPECT_FLOAT_EQ(dashes[60].from.y, 240);
    EXPECT_FLOAT_EQ(dashes[100].from.x, 0);
    EXPECT_FLOAT_EQ(dashes[100].from.y, 240 - (1200 - 1040));
    EXPECT_TRUE(dashed_border(ImVec2(5, 5), ImVec2(5, 5)).empty());
    EXPECT_EQ(dashed_border(ImVec2(0, 0), ImVec2(3, 2)).size(), 0U);  // perimeter 10 < 12
}

TEST(WelcomeScreen, ShowsHeadingDropAreaAndClickAsksForTheDialog) {
    GuiHarness gui;
    gui.frame();
    EXPECT_TRUE(gui.drew("DOCX Dovrelle"));
    EXPECT_TRUE(gui.drew("安全查看与修改 Word 文档元数据"));
    const auto icon = gui.record().text_starting_with("📄");
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->size, 64);
    EXPECT_EQ(icon->colour, (Rgb{64, 156, 255}));
    ASSERT_TRUE(gui.drew("将 DOCX 文件拖到此处"));
    const auto area = gui.record().find_item("将 DOCX 文件拖到此处");
    ASSERT_TRUE(area);
    EXPECT_FLOAT_EQ(area->max.y - area->min.y, 240);
    ASSERT_TRUE(gui.click("将 DOCX 文件拖到此处"));
    EXPECT_TRUE(gui.app->open_file_requested);
    gui.frame();
    EXPECT_EQ(gui.platform.dialog_calls.size(), 1U);
}

TEST(WelcomeScreen, DragOverTheWindowHidesTheDropArea) {
    GuiHarness gui;
    gui.app->drag_drop.is_hovering = true;
    gui.app->drag_drop.is_valid = true;
    gui.draw_instead([&](Platform&) {
        render_welcome(gui.app->open_file_requested, gui.app->drag_drop.is_hovering,
                       gui.app->drag_drop.is_valid);
    });
    gui.frame();
    EXPECT_TRUE(gui.drew("DOCX Dovrelle"));
    EXPECT_FALSE(gui.drew("将 DOCX 文件拖到此处"));
    EXPECT_FALSE(gui.record().find_item("将 DOCX 文件拖到此处"));
}

TEST(WelcomeScreen, HoverGrowsTheAreaTo103PercentIn02SecondsAndBack) {
    GuiHarness gui;
    bool requested = false;
    float scale = 0;
    gui.draw_instead([&](Platform&) {
        ImGui::SetCursorScreenPos(ImVec2(100, 100));
        render_drop_area(requested, 464);
        scale = ImGui::GetStateStorage()->GetFloat(ImGui::GetID("drop_hover"), -1.0F);
    });
    gui.move_mouse(ImVec2(5, 5));
    gui.frame();
    EXPECT_FLOAT_EQ(scale, 1.0F);  // the first frame starts at its target
    const auto area = gui.record().find_item("将 DOCX 文件拖到此处");
    ASSERT_TRUE(area);
    EXPECT_FLOAT_EQ(area->max.x - area->min.x, 400);

    gui.move_mouse(ImVec2(300, 200));  // onto the area: the move starts
    EXPECT_LT(scale, 1.03F);
    gui.frames(5);  // under 0.2 s of frames of 1/60 s: on the way
    EXPECT_GT(scale, 1.0F);
    EXPECT_LT(scale, 1.03F);
    gui.frames(10);
    EXPECT_FLOAT_EQ(scale, 1.03F);

    gui.move_mouse(ImVec2(5, 5));  // the move back starts from where it is
    gui.frame();
    EXPECT_LT(scale, 1.03F);
    EXPECT_GT(scale, 1.0F);
    gui.frames(12);
    EXPECT_FLOAT_EQ(scale, 1.0F);
    EXPECT_FALSE(requested);
}

}  // namespace
}  // namespace dovrelle::test

// The frame update's order and texts, driven through the headless harness.
#include <gtest/gtest.h>

#include "gui/harness.hpp"
#include "gui/widgets/palette.hpp"

namespace dovrelle::test {
namespace {

TEST(GuiFrame, StartsReadyWithTheStatusLineDrawn) {
    GuiHarness gui;
    gui.frame();
    EXPECT_EQ(gui.app->status_message, "Ready");
    EXPECT_TRUE(gui.drew("Ready"));
    EXPECT_TRUE(gui.drew("未加载文件"));
    EXPECT_FALSE(gui.app->compare_state);
}

TEST(GuiFrame, FailedOpenPutsTheLoadErrorInTheBannerAndTheFailureInTheStatusLine) {
    GuiHarness gui;
    gui.frame();
    const std::filesystem::path missing = "/nonexistent-h5-dir/missing.docx";
    gui.platform.open_answers.push_back(missing);
    ASSERT_TRUE(gui.click("📁 打开文件"));
    EXPECT_TRUE(gui.app->open_file_requested);  // the dialog opens in the next frame
    gui.frame();
    EXPECT_FALSE(gui.app->open_file_requested);
    ASSERT_EQ(gui.platform.dialog_calls.size(), 1U);
    EXPECT_EQ(gui.platform.dialog_calls[0].kind, "open");
    EXPECT_EQ(gui.platform.dialog_calls[0].title, "Open DOCX File");
    EXPECT_EQ(gui.platform.dialog_calls[0].filter.name, "Word Documents");
    EXPECT_EQ(gui.platform.dialog_calls[0].filter.extensions, (std::vector<std::string>{"docx", "doc"}));

    ASSERT_TRUE(gui.app->error_message);
    EXPECT_TRUE(gui.app->error_message->starts_with("加载失败: IO error: ")) << *gui.app->error_message;
    EXPECT_EQ(gui.app->status_message, "Failed to load: " + missing.string());
    // The load ran before the panels, so this very frame shows both texts.
    EXPECT_TRUE(gui.drew(*gui.app->error_message));
    EXPECT_TRUE(gui.drew("Failed to load: " + missing.string()));
    EXPECT_TRUE(gui.drew("⚠"));
    EXPECT_FALSE(gui.app->document);
}

TEST(GuiFrame, CancelledDialogChangesOnlyTheRequestAndTwoRequestsOpenOneDialog) {
    GuiHarness gui;
    gui.app->open_file_requested = true;
    gui.app->open_file_requested = true;
    gui.frame();
    gui.frame();
    EXPECT_EQ(gui.platform.dialog_calls.size(), 1U);
    EXPECT_FALSE(gui.app->open_file_requested);
    EXPECT_EQ(gui.app->status_message, "Ready");
    EXPECT_FALSE(gui.app->error_message);
}

TEST(GuiFrame, AdvertisementAlternatesEveryThirtySecondsAndAsksForTheNextSwitch) {
    GuiHarness gui;  // constructed at clock 0
    gui.platform.clock = 10.0;
    gui.frame();
    EXPECT_EQ(gui.app->current_ad, 0U);
    ASSERT_FALSE(gui.platform.repaint_requests.empty());
    EXPECT_NEAR(gui.platform.repaint_requests.back(), 20.0, 1e-4);

    gui.platform.clock = 30.0;
    gui.frame();
    EXPECT_EQ(gui.app->current_ad, 1U);
    EXPECT_EQ(gui.platform.repaint_requests.back(), 0.0);
    EXPECT_EQ(gui.app->ad_switched_at, 30.0);

    gui.platform.clock = 59.5;
    gui.frame();
    EXPECT_EQ(gui.app->current_ad, 1U);
    EXPECT_NEAR(gui.platform.repaint_requests.back(), 0.5, 1e-4);

    gui.platform.clock = 60.0;
    gui.frame();
    EXPECT_EQ(gui.app->current_ad, 0U);
}

TEST(GuiFrame, ComparisonModeButtonEntersTheModeWithoutEditsAndWarnsWithThem) {
    GuiHarness gui;
    gui.frame();
    ASSERT_TRUE(gui.click("🔍 双文件对比模式"));
    ASSERT_TRUE(gui.app->compare_state);
    EXPECT_EQ(gui.app->status_message, "进入比较模式");

    GuiHarness edited;
    edited.app->modified_fields["core.title"] = "old";
    edited.app->edit_buffers["core.title"] = "new";
    edited.frame();
    ASSERT_TRUE(edited.click("🔍 双文件对比模式"));
    EXPECT_FALSE(edited.app->compare_state);
    EXPECT_TRUE(edited.app->show_unsaved_warning);
}

TEST(GuiFrame, FileButtonsAreDisabledWithoutADocument) {
    GuiHarness gui;
    gui.frame();
    for (const char* label : {"💾 保存到文件", "🗑 清空所有", "🎲 智能填充", "📤 导出CSV", "🔄 恢复"}) {
        const auto item = gui.record().find_item(label);
        ASSERT_TRUE(item) << label;
        EXPECT_FALSE(item->enabled) << label;
    }
    EXPECT_TRUE(gui.record().find_item("📁 打开文件")->enabled);
    ASSERT_TRUE(gui.click("🗑 清空所有"));
    EXPECT_FALSE(gui.app->show_confirm_clear);
}

TEST(GuiFrame, VersionLabelOpensAbout) {
    GuiHarness gui;
    gui.frame();
    ASSERT_TRUE(gui.click("v0.4.3"));
    EXPECT_TRUE(gui.app->show_about);
}

TEST(GuiTheme, InstallsThePaletteAndRadiiEveryFrame) {
    GuiHarness gui;
    ImGui::GetStyle().Colors[ImGuiCol_WindowBg] = ImVec4(1, 0, 0, 1);  // undone by the next frame
    gui.frame();
    const ImGuiStyle& style = ImGui::GetStyle();
    const auto expect_colour = [&](ImGuiCol col, Rgb rgb) {
        const ImVec4 want = to_vec4(rgb);
        const ImVec4 got = style.Colors[col];
        EXPECT_FLOAT_EQ(got.x, want.x) << col;
        EXPECT_FLOAT_EQ(got.y, want.y) << col;
        EXPECT_FLOAT_EQ(got.z, want.z) << col;
        EXPECT_FLOAT_EQ(got.w, want.w) << col;
    };
    expect_colour(ImGuiCol_WindowBg, Rgb{24, 26, 27});
    expect_colour(ImGuiCol_TableRowBgAlt, Rgb{40, 44, 47});
    expect_colour(ImGuiCol_Border, Rgb{62, 66, 70});
    expect_colour(ImGuiCol_Text, Rgb{255, 255, 255});
    expect_colour(ImGuiCol_FrameBg, Rgb{32, 35, 37});
    expect_colour(ImGuiCol_FrameBgHovered, Rgb{40, 44, 47});
    expect_colour(ImGuiCol_FrameBgActive, Rgb{48, 52, 56});
    expect_colour(ImGuiCol_TextSelectedBg, Rgb{64, 156, 255});
    EXPECT_EQ(style.FrameRounding, 6.0F);
    EXPECT_EQ(style.WindowRounding, 8.0F);
    EXPECT_EQ(style.PopupRounding, 6.0F);
    EXPECT_EQ(style.FrameBorderSize, 0.0F);
}

}  // namespace
}  // namespace dovrelle::test

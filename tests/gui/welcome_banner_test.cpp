// The error banner below the welcome screen: a failed load shows why within the window, the
// welcome screen scrolls instead of pushing the banner out, and a drag still finds room below it.
#include <gtest/gtest.h>

// Window rectangles, content extents and scroll state are not public in ImGui 1.86.
#include <imgui_internal.h>

#include <string>
#include <string_view>

#include "gui/harness.hpp"
#include "gui/header/header.hpp"

namespace dovrelle::test {
namespace {

[[nodiscard]] ImGuiWindow* window_named(std::string_view part) {
    for (ImGuiWindow* window : ImGui::GetCurrentContext()->Windows) {
        if (std::string_view(window->Name).find(part) != std::string_view::npos) {
            return window;
        }
    }
    return nullptr;
}

// Opens a missing file through the welcome screen's drop area, as a user would.
void fail_a_load_from_the_welcome_screen(GuiHarness& gui) {
    gui.platform.open_answers.push_back(std::filesystem::path("/nonexistent/dovrelle/missing.docx"));
    ASSERT_TRUE(gui.click("将 DOCX 文件拖到此处"));
    gui.frames(3);  // the dialog, the load, and the frames that settle the layout
    ASSERT_TRUE(gui.app->error_message);
    ASSERT_TRUE(gui.app->error_message->starts_with("加载失败: ")) << *gui.app->error_message;
}

// The banner is the last item of the central panel: its bottom is where the panel's layout ends.
[[nodiscard]] float banner_bottom() { return window_named("##central_panel")->DC.CursorMaxPos.y; }

TEST(WelcomeBanner, FailedLoadShowsItsBannerAboveTheStatusBar) {
    GuiHarness gui;
    gui.frames(2);
    fail_a_load_from_the_welcome_screen(gui);
    ASSERT_TRUE(gui.drew(*gui.app->error_message));
    const ImGuiWindow* bar = window_named("##bottom_status_panel");
    ASSERT_NE(bar, nullptr);
    EXPECT_LE(banner_bottom(), bar->Pos.y + 0.5F);

    // The welcome screen gave up the banner's room by scrolling: the cards are still reachable.
    ImGuiWindow* welcome = window_named("##welcome_scroll");
    ASSERT_NE(welcome, nullptr);
    EXPECT_LE(welcome->Pos.y + welcome->Size.y, banner_bottom());
    ASSERT_GT(welcome->ScrollMax.y, 0.0F);
    ImGui::SetScrollY(welcome, welcome->ScrollMax.y);
    gui.frames(2);
    EXPECT_TRUE(gui.drew("自动备份"));
    EXPECT_LE(banner_bottom(), bar->Pos.y + 0.5F);
}

[[nodiscard]] std::string long_error() {
    std::string error = "加载失败: IO error: No such file or directory: ";
    for (int i = 0; i < 40; ++i) {
        error += "/very/long/folder/name";
    }
    return error;
}

TEST(WelcomeBanner, LongErrorWrapsInsideTheFrameMargins) {
    GuiHarness gui;
    const std::string error = long_error();
    ImVec2 min;
    ImVec2 max;
    float right_edge = 0;
    gui.draw_instead([&](Platform&) {
        right_edge = ImGui::GetWindowPos().x + ImGui::GetWindowContentRegionMax().x;
        render_error_banner_frame(error);
        min = ImGui::GetItemRectMin();
        max = ImGui::GetItemRectMax();
    });
    gui.frames(2);
    ASSERT_TRUE(gui.drew(error));
    EXPECT_LE(max.x, right_edge + 0.5F);
    EXPECT_GT(max.y - min.y, 24.0F + 2.0F * 14.0F);  // the margins and more than one line
}

// Below the columns and below the welcome screen, the wrapped banner keeps all the room it needs.
TEST(WelcomeBanner, WrappedBannerEndsAboveTheStatusBarInBothScreens) {
    const std::string error = long_error();
    GuiHarness editor;
    editor.app->document = DocumentMetadata{};
    editor.app->document->file_path = "/tmp/plan.docx";
    editor.app->document->core.title = "Plan";
    editor.app->error_message = error;
    editor.frames(3);
    const ImGuiWindow* bar = window_named("##bottom_status_panel");
    ASSERT_NE(bar, nullptr);
    EXPECT_LE(banner_bottom(), bar->Pos.y + 0.5F);
    editor.app->document.reset();
    editor.frames(3);
    EXPECT_LE(banner_bottom(), bar->Pos.y + 0.5F);
}

TEST(WelcomeBanner, WithoutScrollingTheScreenLooksAsBeforeAndADragKeepsItsOverlay) {
    GuiHarness gui;
    gui.platform.hovered = {"/d/a.docx"};
    gui.frames(3);
    ASSERT_TRUE(gui.app->drag_drop.is_hovering);
    // The drop area is hidden, the rest fits: no scroll bar, and the overlay fills the space below.
    const ImGuiWindow* welcome = window_named("##welcome_scroll");
    ASSERT_NE(welcome, nullptr);
    EXPECT_FALSE(welcome->ScrollbarY);
    EXPECT_TRUE(gui.record().text_starting_with("释放以加载 1 个文档"));

    // The drag ends: the drop area is back and the screen scrolls again; no banner, no overlay.
    gui.platform.hovered.clear();
    gui.frames(3);
    EXPECT_TRUE(gui.drew("将 DOCX 文件拖到此处"));
    EXPECT_FALSE(gui.record().text_starting_with("释放以加载"));
}

}  // namespace
}  // namespace dovrelle::test

// The two panels of every frame: the central panel behind, the status bar over its bottom strip.
#include <gtest/gtest.h>

// The display order of windows is not public in ImGui 1.86; the test reads it from the context.
#include <imgui_internal.h>

#include <string_view>

#include "gui/harness.hpp"

namespace dovrelle::test {
namespace {

[[nodiscard]] int display_index(std::string_view name) {
    const ImVector<ImGuiWindow*>& windows = ImGui::GetCurrentContext()->Windows;
    for (int i = 0; i < windows.Size; ++i) {
        if (name == windows[i]->Name) {
            return i;
        }
    }
    return -1;
}

TEST(GuiPanels, StatusBarSpansTheBottomAboveTheCentralPanel) {
    GuiHarness gui;
    gui.frames(3);
    const int central = display_index("##central_panel");
    const int bottom = display_index("##bottom_status_panel");
    ASSERT_GE(central, 0);
    ASSERT_GE(bottom, 0);
    EXPECT_LT(central, bottom);
    const ImGuiWindow* bar = ImGui::GetCurrentContext()->Windows[bottom];
    EXPECT_FLOAT_EQ(bar->Pos.x, 0.0F);
    EXPECT_FLOAT_EQ(bar->Size.x, 1280.0F);
    EXPECT_FLOAT_EQ(bar->Pos.y + bar->Size.y, 800.0F);
    EXPECT_GE(bar->Size.y, 20.0F);
}

}  // namespace
}  // namespace dovrelle::test

// The content area as a whole: the columns, the banner below them, and long custom lists.
#include <gtest/gtest.h>

// Child windows and their scroll state are not public in ImGui 1.86; the tests read them here.
#include <fmt/format.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cstddef>
#include <string_view>

#include "gui/harness.hpp"
#include "gui/sections/editor_content.hpp"

namespace dovrelle::test {
namespace {

[[nodiscard]] ImGuiWindow* child_window(std::string_view id) {
    const ImVector<ImGuiWindow*>& windows = ImGui::GetCurrentContext()->Windows;
    for (ImGuiWindow* window : windows) {
        if (std::string_view(window->Name).find(id) != std::string_view::npos) {
            return window;
        }
    }
    return nullptr;
}

[[nodiscard]] DocumentMetadata titled_document() {
    DocumentMetadata doc;
    doc.file_path = "/tmp/plan.docx";
    doc.core.title = "Plan";
    return doc;
}

// The content area drawn alone; the banner's rectangle is the last item it lays out.
struct ContentFixture {
    GuiHarness gui;
    ImVec2 last_min;
    ImVec2 last_max;

    ContentFixture() {
        gui.draw_instead([this](Platform& platform) {
            render_editor_content(*gui.app, platform);
            last_min = ImGui::GetItemRectMin();
            last_max = ImGui::GetItemRectMax();
        });
    }
};

TEST(EditorContent, TheBannerSitsBelowTheColumnsAndStaysInTheWindow) {
    ContentFixture content;
    content.gui.app->document = titled_document();
    content.gui.app->error_message = "Failed to save changes: disk full";
    content.gui.frames(2);
    ASSERT_TRUE(content.gui.drew("Failed to save changes: disk full"));
    const ImGuiWindow* column = child_window("##property_scroll");
    ASSERT_NE(column, nullptr);
    EXPECT_GT(content.last_min.y, column->Pos.y + column->Size.y);
    EXPECT_LE(content.last_max.y, 800.0F);

    // Without an error the columns take the whole height but the status strip.
    content.gui.app->error_message.reset();
    content.gui.frames(2);
    EXPECT_FALSE(content.gui.drew("Failed to save changes: disk full"));
    EXPECT_GT(column->Size.y, 700.0F);
}

TEST(EditorContent, ColumnsSplitSevenToThree) {
    ContentFixture content;
    content.gui.app->document = titled_document();
    content.gui.frames(2);
    const ImGuiWindow* left = child_window("##property_scroll");
    const ImGuiWindow* right = child_window("##ad_column");
    ASSERT_NE(left, nullptr);
    ASSERT_NE(right, nullptr);
    EXPECT_NEAR(left->Size.x / right->Size.x, 7.0F / 3.0F, 0.01F);
    EXPECT_GT(right->Pos.x, left->Pos.x + left->Size.x + 32.0F);
}

TEST(EditorContent, WithoutADocumentTheBannerFollowsTheWelcomeScreen) {
    ContentFixture content;
    content.gui.app->error_message = "加载失败: broken";
    content.gui.frames(2);
    const auto& texts = content.gui.record().texts;
    const auto position = [&texts](std::string_view text) {
        return std::find_if(texts.begin(), texts.end(),
                            [text](const DrawnText& t) { return t.text == text; }) -
               texts.begin();
    };
    ASSERT_LT(position("加载失败: broken"), static_cast<std::ptrdiff_t>(texts.size()));
    // The last feature card comes before the banner.
    EXPECT_LT(position("自动备份"), position("加载失败: broken"));
    EXPECT_EQ(child_window("##property_scroll"), nullptr);
    EXPECT_TRUE(content.gui.app->edit_buffers.empty());
}

TEST(EditorContent, ThousandsOfCustomRowsDrawOnlyThoseInViewAndScrollToTheLast) {
    GuiHarness gui;
    DocumentMetadata doc;
    doc.file_path = "/tmp/long.docx";
    for (int i = 0; i < 2000; ++i) {
        doc.custom.emplace(fmt::format("p{:04}", i), CustomProperty{CustomValue{std::string("v")}, "lpwstr"});
    }
    gui.app->document = std::move(doc);
    gui.frames(2);
    EXPECT_EQ(gui.app->edit_buffers.size(), 2000U);
    EXPECT_TRUE(gui.drew("p0000"));
    EXPECT_FALSE(gui.drew("p1999"));
    std::size_t drawn_rows = 0;
    for (const auto& item : gui.record().items) {
        drawn_rows += item.label.starts_with("custom.") ? 1 : 0;
    }
    EXPECT_LT(drawn_rows, 60U);

    // The scroll area still spans every row, so the last one can be brought into view.
    ImGuiWindow* column = child_window("##property_scroll");
    ASSERT_NE(column, nullptr);
    EXPECT_GT(column->ScrollMax.y, 2000.0F * 28.0F);
    ImGui::SetScrollY(column, column->ScrollMax.y);
    gui.frames(2);
    EXPECT_TRUE(gui.drew("p1999"));
    EXPECT_FALSE(gui.drew("p1000"));
}

}  // namespace
}  // namespace dovrelle::test

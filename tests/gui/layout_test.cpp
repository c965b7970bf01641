// Where the panels of the window end: the central panel's content above the status bar, and the
// columns of the property view inside the content frame's margins.
#include <gtest/gtest.h>

// Window rectangles and content extents are not public in ImGui 1.86; the tests read them here.
#include <imgui_internal.h>

#include <functional>
#include <string>
#include <string_view>

#include "gui/app/compare_mode.hpp"
#include "gui/harness.hpp"

namespace dovrelle::test {
namespace {

constexpr float k_window_width = 1280.0F;

[[nodiscard]] ImGuiWindow* window_named(std::string_view part) {
    for (ImGuiWindow* window : ImGui::GetCurrentContext()->Windows) {
        if (std::string_view(window->Name).find(part) != std::string_view::npos) {
            return window;
        }
    }
    return nullptr;
}

[[nodiscard]] float bottom_of(const ImGuiWindow* window) { return window->Pos.y + window->Size.y; }

[[nodiscard]] DocumentMetadata report_document() {
    DocumentMetadata doc;
    doc.file_path = "/tmp/report.docx";
    doc.core.title = "Quarterly report";
    doc.core.creator = "Lin";
    doc.app.company = "Kestrune";
    return doc;
}

void load_report(EditorApp& app) {
    app.document = report_document();
    app.current_file = app.document->file_path;
}

struct BarCase {
    const char* name;
    std::function<void(EditorApp&)> arrange;
    const char* child;  // the lowest area of the page, which must end above the bar
    bool banner_last;   // the banner is the last item and must end above the bar too
};

// The bar grows with its badge and with a status line of several lines; in each state the
// central panel must give up exactly the bar's height, so the error banner stays readable.
TEST(Layout, CentralPanelEndsWhereTheStatusBarBegins) {
    const std::vector<BarCase> cases = {
        {"welcome with an error",
         [](EditorApp& app) { app.error_message = "加载失败: IO error: No such file or directory"; }, nullptr,
         false},
        {"document with a save error",
         [](EditorApp& app) {
             load_report(app);
             app.error_message = "Failed to save changes: IO error: Permission denied";
         },
         "##property_scroll", true},
        {"document with an edit (the badge)",
         [](EditorApp& app) {
             load_report(app);
             app.modified_fields["core.title"] = "Quarterly report";
             app.error_message = "Failed to save changes: IO error: disk full";
         },
         "##property_scroll", true},
        {"status line of two lines",
         [](EditorApp& app) {
             load_report(app);
             app.status_message = "Loading: /tmp/odd\nname.docx";
             app.error_message = "加载失败: broken";
         },
         "##property_scroll", true},
        {"comparison page", [](EditorApp& app) { enter_compare_mode(app); }, "left_document_column", false},
        {"comparison page, advertisement side", [](EditorApp& app) { enter_compare_mode(app); },
         "compare_ad_column", false},
    };
    for (const BarCase& c : cases) {
        SCOPED_TRACE(c.name);
        GuiHarness gui;
        c.arrange(*gui.app);
        gui.frames(3);
        const ImGuiWindow* central = window_named("##central_panel");
        const ImGuiWindow* bar = window_named("##bottom_status_panel");
        ASSERT_NE(central, nullptr);
        ASSERT_NE(bar, nullptr);
        ASSERT_GT(bar->Size.y, 20.0F);
        // No overlap and no gap between the two panels.
        EXPECT_NEAR(bottom_of(central), bar->Pos.y, 0.5F);
        if (c.banner_last) {
            EXPECT_LE(central->DC.CursorMaxPos.y, bar->Pos.y + 0.5F);
        }
        if (c.child != nullptr) {
            const ImGuiWindow* area = window_named(c.child);
            ASSERT_NE(area, nullptr);
            EXPECT_LE(bottom_of(area), bar->Pos.y + 0.5F);
        }
    }
}

TEST(Layout, PropertyColumnsFitInsideTheContentMargins) {
    GuiHarness gui;
    load_report(*gui.app);
    gui.frames(3);
    const ImGuiWindow* left = window_named("##property_scroll");
    const ImGuiWindow* right = window_named("##ad_column");
    ASSERT_NE(left, nullptr);
    ASSERT_NE(right, nullptr);
    // The content frame keeps 24 on each side; between the columns lie 16, the separator's
    // strip of 6, and 16 again.
    const float columns = k_window_width - 2.0F * 24.0F - 38.0F;
    EXPECT_NEAR(left->Pos.x, 24.0F, 0.5F);
    // ImGui rounds child sizes down to whole points.
    EXPECT_NEAR(left->Size.x, 0.7F * columns, 1.0F);
    EXPECT_NEAR(right->Size.x, 0.3F * columns, 1.0F);
    EXPECT_NEAR(right->Pos.x + right->Size.x, k_window_width - 24.0F, 1.5F);
    EXPECT_LE(right->Pos.x + right->Size.x, k_window_width - 24.0F);
}

TEST(Layout, ComparisonPageFitsInsideItsFrame) {
    GuiHarness gui;
    enter_compare_mode(*gui.app);
    gui.frames(3);
    const ImGuiWindow* ads = window_named("compare_ad_column");
    ASSERT_NE(ads, nullptr);
    EXPECT_LE(ads->Pos.x + ads->Size.x, k_window_width - 20.0F + 0.5F);
}

}  // namespace
}  // namespace dovrelle::test

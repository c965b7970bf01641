// The editor cell drawn alone: the "now" button of date-time rows, the text edit and its records.
#include <gtest/gtest.h>

#include <chrono>
#include <regex>

#include "gui/edits/value_editor.hpp"
#include "gui/harness.hpp"

namespace dovrelle::test {
namespace {

[[nodiscard]] std::string utc_year_now() {
    const auto today = std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now());
    return std::to_string(static_cast<int>(std::chrono::year_month_day{today}.year()));
}

// One row's cell with its own maps, drawn every frame through the harness.
struct CellFixture {
    GuiHarness gui;
    FieldTextMap buffers;
    FieldTextMap modified;
    std::string key = "core.created";

    CellFixture(bool is_date, std::optional<std::string> loaded, std::string current) {
        gui.draw_instead([this, is_date, loaded, current](Platform&) {
            ImGui::Dummy(ImVec2(0, 0));
            start_x = ImGui::GetCursorScreenPos().x;
            value_editor(is_date, loaded, current, buffers, modified, key);
        });
        gui.frame();
    }
    float start_x = 0;
};

TEST(ValueEditorGui, NowWritesTheFormOfTheLoadedValueAndMarksTheField) {
    const struct {
        std::optional<std::string> loaded;
        std::string current;
        const char* pattern;
    } cases[] = {
        {"2024-01-02T03:04:05.120+08:00", "2024-01-02T03:04:05.120+08:00",
         R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d(\.(\d{3}|\d{6}|\d{9}))?\+00:00)"},
        {"2024-01-02T03:04:05Z", "2024-01-02T03:04:05Z", R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\dZ)"},
        {"2024-01-02T03:04:05+08:00", "2024-01-02T03:04:05+08:00",
         R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\+00:00)"},
        {"2024-01-02T03:04:05", "2024-01-02T03:04:05", R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\dZ)"},
        {"2024-01-02 03:04:05", "2024-01-02 03:04:05", R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\dZ)"},
        // The user typed a date into a plain row: the loaded value is the template and matches no form.
        {"plain words", "2024-01-02 03:04:05", R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\+00:00)"},
        // Without a loaded value the current text is the template.
        {std::nullopt, "2024-01-02 03:04:05", R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\dZ)"},
    };
    for (const auto& c : cases) {
        CellFixture cell(true, c.loaded, c.current);
        const std::string before = utc_year_now();
        ASSERT_TRUE(cell.gui.click("now")) << c.current;
        const std::string& written = cell.buffers.at(cell.key);
        EXPECT_TRUE(std::regex_match(written, std::regex(c.pattern))) << c.current << " -> " << written;
        // The year is today's UTC year (the test is not run across New Year's midnight).
        EXPECT_EQ(written.substr(0, 4), before) << written;
        ASSERT_TRUE(cell.modified.contains(cell.key));
        EXPECT_EQ(cell.modified.at(cell.key), c.loaded.value_or(""));
    }
}

TEST(ValueEditorGui, DateRowsPutTheButtonBeforeTheEditAndPlainRowsStartAtTheEdge) {
    {
        CellFixture cell(false, "Report", "Report");
        EXPECT_FALSE(cell.gui.record().find_item("now"));
        const auto edit = cell.gui.record().find_item(cell.key);
        ASSERT_TRUE(edit);
        EXPECT_FLOAT_EQ(edit->min.x, cell.start_x);
        EXPECT_FLOAT_EQ(edit->max.y - edit->min.y, k_value_editor_height);
    }
    {
        CellFixture cell(true, "2024-01-02T03:04:05Z", "2024-01-02T03:04:05Z");
        const auto button = cell.gui.record().find_item("now");
        const auto edit = cell.gui.record().find_item(cell.key);
        ASSERT_TRUE(button && edit);
        EXPECT_FLOAT_EQ(button->min.x, cell.start_x);
        EXPECT_GE(button->max.x - button->min.x, 44.0F);
        EXPECT_GE(button->max.y - button->min.y, 24.0F);
        EXPECT_FLOAT_EQ(edit->min.x, button->max.x + 8.0F);
    }
}

TEST(ValueEditorGui, TypingMarksTheFieldAndTypingTheLoadedTextBackUnmarksIt) {
    CellFixture cell(false, "Report", "Report");
    EXPECT_EQ(cell.buffers.at(cell.key), "Report");  // the entry is made with the current text
    EXPECT_TRUE(cell.modified.empty());
    ASSERT_TRUE(cell.gui.click(cell.key));
    cell.gui.press_key(ImGuiKey_End);
    cell.gui.type_text("s");
    EXPECT_EQ(cell.buffers.at(cell.key), "Reports");
    EXPECT_EQ(cell.modified.at(cell.key), "Report");
    cell.gui.press_key(ImGuiKey_Backspace);
    EXPECT_EQ(cell.buffers.at(cell.key), "Report");
    EXPECT_FALSE(cell.modified.contains(cell.key));
}

}  // namespace
}  // namespace dovrelle::test

// The view kept between runs: which sections are open and where the property view is scrolled,
// written to the UI-state folder and read back by the next run.
#include <gtest/gtest.h>

#include "gui/compare_fixture.hpp"
#include "gui/harness.hpp"
#include "platform/ui_memory_file.hpp"
#include "support/temp_dir.hpp"

namespace dovrelle::test {
namespace {

constexpr const char* k_core = "🏷 Core Properties";
constexpr const char* k_app = "⚙ Application Properties";
constexpr const char* k_scroll_area = "##property_scroll";

// A document taller than the property view: the core fields and forty custom properties.
[[nodiscard]] std::filesystem::path write_tall_docx(const TempDir& dir) {
    std::string properties;
    for (int i = 0; i < 40; ++i) {
        properties +=
            custom_property(i + 2, "note" + std::to_string(10 + i), "lpwstr", "值 " + std::to_string(i));
    }
    DocxParts parts;
    parts.core = core_xml("<dc:title>季度报告</dc:title><dc:creator>林晓雯</dc:creator>");
    parts.app = app_xml("<Company>Kestrune</Company><Application>Word</Application>");
    parts.custom = custom_xml(properties);
    const std::filesystem::path path = dir / "tall.docx";
    docx_package(parts).write(path);
    return path;
}

[[nodiscard]] float top_of(const GuiHarness& gui, std::string_view key) {
    const std::optional<RecordedItem> item = gui.record().find_item(key);
    return item ? item->min.y : -1.0F;
}

TEST(UiMemoryView, ACollapsedSectionAndTheScrollPositionComeBackInTheNextRun) {
    TempDir dir;
    const std::filesystem::path document = write_tall_docx(dir);
    const std::filesystem::path file = dir / k_ui_memory_file;
    float scrolled_row_top = 0;
    {
        GuiHarness first;
        open_through_dialog(first, document);
        first.frames(2);
        // A first run: every section open, the view at the top.
        ASSERT_TRUE(first.record().find_item("app.company"));
        EXPECT_TRUE(first.memory.open_sections.at(k_core));
        EXPECT_TRUE(first.memory.open_sections.at(k_app));
        EXPECT_EQ(first.memory.scroll_offsets.at(k_scroll_area), 0.0F);
        const float top = top_of(first, "core.creator");

        ASSERT_TRUE(first.click(k_app));
        EXPECT_FALSE(first.record().find_item("app.company"));
        ImGui::GetIO().MouseWheel = -1.0F;
        first.move_mouse(first.record().find_item("core.title")->min);
        first.frames(2);
        const float offset = first.memory.scroll_offsets.at(k_scroll_area);
        ASSERT_GT(offset, 0.0F);
        EXPECT_FALSE(first.memory.open_sections.at(k_app));
        EXPECT_TRUE(first.memory.open_sections.at(k_core));
        scrolled_row_top = top_of(first, "core.creator");
        ASSERT_EQ(top - scrolled_row_top, offset);
        ASSERT_TRUE(write_ui_memory(file, first.memory));
    }

    GuiHarness second;
    const std::optional<UiMemory> kept = read_ui_memory(file);
    ASSERT_TRUE(kept);
    second.memory = *kept;
    open_through_dialog(second, document);
    second.frames(3);
    EXPECT_FALSE(second.record().find_item("app.company"));
    EXPECT_TRUE(second.record().find_item("core.title"));
    EXPECT_EQ(top_of(second, "core.creator"), scrolled_row_top);
    EXPECT_EQ(second.memory, *kept);
    // From then on the clicks decide, and the memory follows them.
    ASSERT_TRUE(second.click(k_app));
    EXPECT_TRUE(second.record().find_item("app.company"));
    EXPECT_TRUE(second.memory.open_sections.at(k_app));
}

TEST(UiMemoryView, AnOffsetPastAShorterDocumentStopsAtItsEnd) {
    TempDir dir;
    GuiHarness gui;
    gui.memory.scroll_offsets[k_scroll_area] = 100000.0F;
    open_through_dialog(gui, write_tall_docx(dir));
    gui.frames(4);
    const float offset = gui.memory.scroll_offsets.at(k_scroll_area);
    EXPECT_GT(offset, 0.0F);
    EXPECT_LT(offset, 100000.0F);
    // The view shows the last rows; those in the middle of the list are out of it.
    EXPECT_TRUE(gui.record().find_item("custom.note49"));
    EXPECT_FALSE(gui.record().find_item("custom.note20"));
}

}  // namespace
}  // namespace dovrelle::test

// A road that replaces the document or the edit buffers while a text field has the cursor: the
// frames after it show exactly the new buffers, never the field's own copy of its old text.
#include <gtest/gtest.h>
#include <imgui.h>

#include <functional>

#include "core/load.hpp"
#include "gui/compare_fixture.hpp"
#include "gui/roads/roads.hpp"

namespace dovrelle::test {
namespace {

// A package with a title and a page count: the save rewrites both parts, which it needs present.
std::filesystem::path write_docx(const TempDir& dir, std::string_view name, std::string_view title) {
    DocxParts parts;
    parts.core = core_xml("<dc:title>" + std::string(title) + "</dc:title>");
    parts.app = app_xml("<Pages>3</Pages>");
    const std::filesystem::path path = dir / name;
    docx_package(parts).write(path);
    return path;
}

struct RoadCase {
    const char* road;
    // Runs the road with the title field active; returns the title buffer it must leave.
    std::function<std::string(GuiHarness&, const std::filesystem::path& other)> run;
    // The modified fields the road leaves.
    FieldTextMap modified;
};

TEST(ActiveEdit, EveryRoadThatReplacesTheBuffersReleasesTheFieldWithTheCursor) {
    const RoadCase cases[] = {
        {"drop",
         [](GuiHarness& gui, const std::filesystem::path& other) {
             gui.platform.dropped = {other};
             gui.frame();
             EXPECT_EQ(gui.app->current_file, other);
             return std::string("beta");
         },
         {}},
        {"open dialog",
         [](GuiHarness& gui, const std::filesystem::path& other) {
             open_through_dialog(gui, other);
             EXPECT_EQ(gui.app->current_file, other);
             return std::string("beta");
         },
         {}},
        // The typed blanks go into the file; the reload shows the title as the loader keeps it.
        {"reload after save",
         [](GuiHarness& gui, const std::filesystem::path&) {
             gui.type_text("  X  ");
             EXPECT_EQ(gui.app->edit_buffers.at("core.title"), "alpha  X  ");
             save_modified_fields(*gui.app);
             EXPECT_TRUE(gui.app->show_save_complete);
             return std::string("alpha X");
         },
         {}},
        {"clear all",
         [](GuiHarness& gui, const std::filesystem::path&) {
             clear_all_values(*gui.app);
             return std::string();
         },
         {{"core.title", "alpha"}, {"app.pages", "3"}}},
        {"random fill",
         [](GuiHarness& gui, const std::filesystem::path&) {
             apply_random_fill(*gui.app);
             return gui.app->edit_buffers.at("core.title");
         },
         {{"core.title", "alpha"}}},
    };
    for (const RoadCase& c : cases) {
        SCOPED_TRACE(c.road);
        TempDir dir;
        GuiHarness gui;
        const auto own = write_docx(dir, "a.docx", "alpha");
        const auto other = write_docx(dir, "b.docx", "beta");
        open_through_dialog(gui, own);
        gui.frame();
        ASSERT_TRUE(gui.click("core.title"));
        ASSERT_TRUE(ImGui::IsAnyItemActive());

        const std::string title = c.run(gui, other);
        gui.frames(3);
        EXPECT_EQ(gui.app->edit_buffers.at("core.title"), title);
        EXPECT_EQ(gui.app->modified_fields, c.modified);
    }
}

}  // namespace
}  // namespace dovrelle::test

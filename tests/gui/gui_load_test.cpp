// Loading through the frame update: into the editor, and into the sides of a comparison.
#include <gtest/gtest.h>

#include "gui/app/compare_mode.hpp"
#include "gui/harness.hpp"
#include "support/docx_builder.hpp"
#include "support/temp_dir.hpp"

namespace dovrelle::test {
namespace {

class GuiLoad : public ::testing::Test {
protected:
    std::filesystem::path write_docx(std::string_view name, std::string_view title) {
        DocxParts parts;
        parts.core = core_xml("<dc:title>" + std::string(title) + "</dc:title>");
        const std::filesystem::path path = dir_ / name;
        docx_package(parts).write(path);
        return path;
    }

    void open_through_dialog(GuiHarness& gui, const std::filesystem::path& path) {
        gui.platform.open_answers.push_back(path);
        gui.app->open_file_requested = true;
        gui.frame();
    }

    TempDir dir_;
};

TEST_F(GuiLoad, SuccessfulOpenReplacesTheDocumentDropsEditsAndClearsTheBanner) {
    GuiHarness gui;
    const auto path = write_docx("a.docx", "标题甲");
    gui.app->error_message = "加载失败: earlier";
    gui.app->edit_buffers["core.title"] = "edited";
    gui.app->modified_fields["core.title"] = "";
    gui.app->show_confirm_save = true;
    gui.app->show_save_complete = true;
    open_through_dialog(gui, path);
    // The edits go only once the unsaved-changes dialog is confirmed.
    EXPECT_FALSE(gui.app->document);
    ASSERT_TRUE(gui.click("确认离开"));

    ASSERT_TRUE(gui.app->document);
    EXPECT_EQ(gui.app->document->core.title, "标题甲");
    EXPECT_EQ(gui.app->current_file, path);
    EXPECT_EQ(gui.app->status_message, "Loaded: " + path.string());
    EXPECT_FALSE(gui.app->error_message);
    EXPECT_TRUE(gui.app->modified_fields.empty());
    // The old edit is gone and the content area refilled the buffers from the new document.
    EXPECT_EQ(gui.app->edit_buffers, (FieldTextMap{{"core.title", "标题甲"}}));
    EXPECT_FALSE(gui.app->show_confirm_save);
    EXPECT_FALSE(gui.app->show_save_complete);
    // The document's characters are asked for, so the atlas can bake them before they are drawn.
    EXPECT_NE(gui.requested_glyphs.find("标题甲"), std::string::npos);
    EXPECT_TRUE(gui.drew("Loaded: " + path.string()));
}

TEST_F(GuiLoad, FailedLoadKeepsThePreviousDocumentAndItsEdits) {
    GuiHarness gui;
    const auto good = write_docx("a.docx", "first");
    open_through_dialog(gui, good);
    gui.app->edit_buffers["core.title"] = "changed";
    gui.app->modified_fields["core.title"] = "first";

    const auto not_zip = dir_ / "b.docx";
    write_file(not_zip, "this is not a zip archive");
    open_through_dialog(gui, not_zip);
    ASSERT_TRUE(gui.click("确认离开"));
    EXPECT_EQ(gui.app->current_file, good);
    EXPECT_EQ(gui.app->document->core.title, "first");
    EXPECT_EQ(gui.app->modified_fields.size(), 1U);
    EXPECT_EQ(gui.app->status_message, "Failed to load: " + not_zip.string());
    ASSERT_TRUE(gui.app->error_message);
    EXPECT_TRUE(gui.app->error_message->starts_with("加载失败: ZIP error: ")) << *gui.app->error_message;
}

// A drop or an open into an editor with unsaved edits asks first: "返回" keeps the document and
// its edits, "确认离开" loads the file the user asked for last.
TEST_F(GuiLoad, LoadOverUnsavedEditsWaitsForTheUnsavedChangesDialog) {
    GuiHarness gui;
    const auto own = write_docx("own.docx", "own");
    const auto dropped = write_docx("dropped.docx", "dropped");
    const auto opened = write_docx("opened.docx", "opened");
    open_through_dialog(gui, own);
    gui.frame();
    gui.app->edit_buffers["core.title"] = "typed";
    gui.app->modified_fields["core.title"] = "own";
    const auto expect_untouched = [&] {
        EXPECT_EQ(gui.app->current_file, own);
        EXPECT_EQ(gui.app->document->core.title, "own");
        EXPECT_EQ(gui.app->edit_buffers.at("core.title"), "typed");
        EXPECT_EQ(gui.app->modified_fields.size(), 1U);
    };

    gui.platform.dropped = {dropped};
    gui.frame();
    gui.frame();
    EXPECT_TRUE(gui.drew("您有 1 个字段的修改未保存"));
    expect_untouched();
    ASSERT_TRUE(gui.click("返回"));
    EXPECT_FALSE(gui.app->pending_edit_file);
    gui.frames(2);
    expect_untouched();

    gui.platform.dropped = {dropped};
    gui.frame();
    open_through_dialog(gui, opened);
    expect_untouched();
    ASSERT_TRUE(gui.click("确认离开"));
    EXPECT_EQ(gui.app->current_file, opened);
    EXPECT_EQ(gui.app->document->core.title, "opened");
    EXPECT_TRUE(gui.app->modified_fields.empty());
    EXPECT_EQ(gui.app->status_message, "Loaded: " + opened.string());
    EXPECT_FALSE(gui.app->show_unsaved_warning);
}

TEST_F(GuiLoad, ComparisonRunsInTheFrameOfTheLoadThatCompletesThePairAndOnlyOnce) {
    GuiHarness gui;
    open_through_dialog(gui, write_docx("left.docx", "same"));
    enter_compare_mode(*gui.app);
    ASSERT_TRUE(gui.app->compare_state);
    EXPECT_EQ(gui.app->compare_state->active_side, CompareSide::Right);
    EXPECT_TRUE(gui.app->compare_state->left.metadata);

    const auto right = write_docx("right.docx", "same");
    open_through_dialog(gui, right);
    CompareState& state = *gui.app->compare_state;
    ASSERT_TRUE(state.right.metadata);
    EXPECT_TRUE(state.result);
    EXPECT_TRUE(state.risk);
    EXPECT_FALSE(state.needs_compare);
    EXPECT_EQ(state.active_side, CompareSide::Left);
    EXPECT_EQ(gui.app->status_message, "已加载比较文件: " + right.string());
    // The editor's document stays as it was.
    EXPECT_EQ(gui.app->current_file, dir_ / "left.docx");

    // A later frame does not compare again: a result planted now survives.
    state.result->identical_count = 999;
    gui.frame();
    EXPECT_EQ(gui.app->compare_state->result->identical_count, 999U);
}

TEST_F(GuiLoad, FailedComparisonLoadMarksTheSideOnlyAndKeepsItsDocument) {
    GuiHarness gui;
    enter_compare_mode(*gui.app);
    EXPECT_EQ(gui.app->compare_state->active_side, CompareSide::Left);
    open_through_dialog(gui, write_docx("l.docx", "x"));
    open_through_dialog(gui, write_docx("r.docx", "y"));
    ASSERT_EQ(gui.app->compare_state->active_side, CompareSide::Left);
    gui.app->compare_state->active_side = CompareSide::Right;

    open_through_dialog(gui, dir_ / "missing.docx");
    const CompareState& state = *gui.app->compare_state;
    ASSERT_TRUE(state.right.error);
    EXPECT_TRUE(state.right.error->starts_with("加载失败: IO error: ")) << *state.right.error;
    EXPECT_FALSE(gui.app->error_message);
    EXPECT_EQ(gui.app->status_message, "加载比较文件失败: " + (dir_ / "missing.docx").string());
    EXPECT_TRUE(state.right.metadata);
    EXPECT_EQ(state.active_side, CompareSide::Right);
}

TEST_F(GuiLoad, LeavingComparisonModeKeepsTheEditorState) {
    GuiHarness gui;
    gui.app->edit_buffers["core.title"] = "t";
    gui.app->modified_fields["core.title"] = "";
    enter_compare_mode(*gui.app);
    const std::string status = gui.app->status_message;
    enter_compare_mode(*gui.app);  // already in the mode: nothing changes
    EXPECT_EQ(gui.app->status_message, status);
    exit_compare_mode(*gui.app);
    EXPECT_FALSE(gui.app->compare_state);
    EXPECT_EQ(gui.app->status_message, "已返回单文件模式");
    EXPECT_EQ(gui.app->modified_fields.size(), 1U);
}

}  // namespace
}  // namespace dovrelle::test

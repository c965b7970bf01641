// Entering, feeding and leaving comparison mode through the frame update, as the page shows it.
#include "gui/app/compare_mode.hpp"

#include <gtest/gtest.h>

#include "core/load.hpp"
#include "gui/compare_fixture.hpp"

namespace dovrelle::test {
namespace {

class CompareMode : public ::testing::Test {
protected:
    TempDir dir_;
};

TEST_F(CompareMode, EnteringWithoutADocumentShowsTwoEmptySidesAndNoSummary) {
    GuiHarness gui;
    enter_compare_mode(*gui.app);
    gui.frame();
    const CompareState& state = *gui.app->compare_state;
    EXPECT_EQ(state, CompareState{});
    EXPECT_EQ(gui.app->status_message, "进入比较模式");
    EXPECT_TRUE(gui.drew("📊 双文件对比"));
    EXPECT_TRUE(gui.record().find_item("拖放文件到此处", 0));
    EXPECT_TRUE(gui.record().find_item("拖放文件到此处", 1));
    EXPECT_FALSE(gui.record().text_starting_with("摘要："));
    EXPECT_FALSE(gui.record().find_item("修改meta值"));
}

TEST_F(CompareMode, EnteringWithADocumentPutsItLeftAndWaitsForTheRight) {
    GuiHarness gui;
    const auto path = write_titled_docx(dir_, "a.docx", "t");
    open_through_dialog(gui, path);
    enter_compare_mode(*gui.app);
    gui.frame();
    const CompareState& state = *gui.app->compare_state;
    EXPECT_EQ(state.left.path, path);
    EXPECT_EQ(state.left.metadata, gui.app->document);
    EXPECT_EQ(state.active_side, CompareSide::Right);
    EXPECT_FALSE(state.needs_compare);
    EXPECT_FALSE(state.result);
    EXPECT_TRUE(gui.drew("左侧文档已载入，请加载右侧文档开始比较"));
    EXPECT_TRUE(gui.drew("a.docx"));
    // Only the right side is empty now.
    EXPECT_TRUE(gui.record().find_item("拖放文件到此处", 0));
    EXPECT_FALSE(gui.record().find_item("拖放文件到此处", 1));
}

TEST_F(CompareMode, SecondLoadIsComparedAndDrawnInItsOwnFrameAndOnlyOnce) {
    GuiHarness gui;
    enter_compare_mode(*gui.app);
    const auto left = write_titled_docx(dir_, "l.docx", "标题", "张三");
    open_through_dialog(gui, left);
    EXPECT_EQ(gui.app->compare_state->active_side, CompareSide::Right);
    EXPECT_FALSE(gui.app->compare_state->result);
    EXPECT_TRUE(gui.drew("左侧文档已载入，请加载右侧文档开始比较"));

    const auto right = write_titled_docx(dir_, "r.docx", "标题", "张三");
    open_through_dialog(gui, right);
    const CompareState& state = *gui.app->compare_state;
    ASSERT_TRUE(state.result);
    EXPECT_TRUE(state.risk);
    EXPECT_FALSE(state.needs_compare);
    EXPECT_EQ(state.active_side, CompareSide::Left);
    EXPECT_EQ(gui.app->status_message, "已加载比较文件: " + right.string());
    // The frame of the load already shows the summary and both columns' lists.
    EXPECT_TRUE(gui.drew("共对比 2 项  其中 2 项相同  0 项不同  "));
    EXPECT_TRUE(gui.drew("元数据相似度: 100%"));
    EXPECT_TRUE(gui.record().find_item("修改meta值", 1));

    gui.app->compare_state->result->identical_count = 41;
    gui.frames(2);
    EXPECT_EQ(gui.app->compare_state->result->identical_count, 41U);
}

TEST_F(CompareMode, LoadsAlternateBetweenTheSidesOnceBothHoldADocument) {
    GuiHarness gui;
    enter_compare_mode(*gui.app);
    open_through_dialog(gui, write_titled_docx(dir_, "1.docx", "one"));
    open_through_dialog(gui, write_titled_docx(dir_, "2.docx", "two"));
    ASSERT_EQ(gui.app->compare_state->active_side, CompareSide::Left);

    open_through_dialog(gui, write_titled_docx(dir_, "3.docx", "three"));
    EXPECT_EQ(gui.app->compare_state->left.metadata->core.title, "three");
    EXPECT_EQ(gui.app->compare_state->active_side, CompareSide::Right);
    EXPECT_EQ(gui.app->compare_state->result->core_fields.at(0).left, "three");

    open_through_dialog(gui, write_titled_docx(dir_, "4.docx", "four"));
    EXPECT_EQ(gui.app->compare_state->right.metadata->core.title, "four");
    EXPECT_EQ(gui.app->compare_state->left.metadata->core.title, "three");
    EXPECT_EQ(gui.app->compare_state->active_side, CompareSide::Left);
    EXPECT_EQ(gui.app->compare_state->result->core_fields.at(0).right, "four");
}

TEST_F(CompareMode, FailedLoadIntoALoadedSideKeepsItsDocumentAndShowsTheErrorThereOnly) {
    GuiHarness gui;
    enter_compare_mode(*gui.app);
    open_through_dialog(gui, write_titled_docx(dir_, "l.docx", "x"));
    const auto right = write_titled_docx(dir_, "r.docx", "y");
    open_through_dialog(gui, right);
    gui.app->compare_state->active_side = CompareSide::Right;
    const ComparisonResult before = *gui.app->compare_state->result;
    gui.app->status_message = "unchanged";

    const auto broken = dir_ / "broken.docx";
    write_file(broken, "not a zip archive");
    open_through_dialog(gui, broken);
    const CompareState& state = *gui.app->compare_state;
    ASSERT_TRUE(state.right.error);
    EXPECT_TRUE(state.right.error->starts_with("加载失败: ZIP error: ")) << *state.right.error;
    EXPECT_FALSE(gui.app->error_message);
    EXPECT_EQ(state.right.path, right);
    EXPECT_EQ(state.right.metadata->core.title, "y");
    EXPECT_EQ(state.active_side, CompareSide::Right);
    EXPECT_FALSE(state.needs_compare);
    EXPECT_EQ(state.result, before);
    EXPECT_EQ(gui.app->status_message, "加载比较文件失败: " + broken.string());
    // The side shows only its error; the left keeps its list, the summary stays.
    EXPECT_TRUE(gui.drew("错误: " + *state.right.error));
    EXPECT_TRUE(gui.record().find_item("修改meta值", 0));
    EXPECT_FALSE(gui.record().find_item("修改meta值", 1));
    EXPECT_TRUE(gui.record().text_starting_with("共对比 "));

    // A later successful load into that side clears its error.
    open_through_dialog(gui, write_titled_docx(dir_, "r2.docx", "z"));
    EXPECT_FALSE(gui.app->compare_state->right.error);
    EXPECT_EQ(gui.app->compare_state->right.metadata->core.title, "z");
}

// The banner belongs to the editor: loads into the sides, failed or not, leave it as it was.
TEST_F(CompareMode, SideLoadsLeaveTheEditorsBannerAsItWas) {
    for (const std::optional<std::string>& banner :
         {std::optional<std::string>(), std::optional<std::string>("Failed to save changes: disk full")}) {
        SCOPED_TRACE(banner.value_or("no banner"));
        GuiHarness gui;
        const auto own = write_titled_docx(dir_, "own.docx", "own");
        open_through_dialog(gui, own);
        gui.app->error_message = banner;
        enter_compare_mode(*gui.app);
        open_through_dialog(gui, dir_ / "absent.docx");
        ASSERT_TRUE(gui.app->compare_state->right.error);
        EXPECT_EQ(gui.app->error_message, banner);
        open_through_dialog(gui, write_titled_docx(dir_, "r.docx", "r"));
        EXPECT_EQ(gui.app->error_message, banner);
        exit_compare_mode(*gui.app);
        gui.frame();
        EXPECT_EQ(gui.app->error_message, banner);
        EXPECT_FALSE(gui.record().text_starting_with("加载失败"));
    }
}

// A save confirmed on the comparison page would write the file under a comparison of what it
// held before: the confirmation, which does not block, closes on the way in and on the way out.
TEST_F(CompareMode, SwitchingModeClosesAnOpenSaveConfirmation) {
    GuiHarness gui;
    const auto path = write_titled_docx(dir_, "a.docx", "before");
    open_through_dialog(gui, path);
    edit_title(*gui.app, "before", "after");
    gui.frame();
    ASSERT_TRUE(gui.click("💾 保存到文件"));
    gui.frame();
    ASSERT_TRUE(gui.record().find_item("确认修改"));
    ASSERT_TRUE(gui.click("🔍 双文件对比模式"));
    gui.frame();
    ASSERT_TRUE(gui.click("确认离开"));
    gui.frame();
    ASSERT_TRUE(gui.app->compare_state);
    EXPECT_FALSE(gui.app->show_confirm_save);
    EXPECT_FALSE(gui.record().find_item("确认修改"));
    EXPECT_EQ(gui.app->modified_fields.size(), 1U);

    gui.app->show_confirm_save = true;
    gui.frame();
    ASSERT_TRUE(gui.click("← 返回单文件模式"));
    EXPECT_FALSE(gui.app->compare_state);
    EXPECT_FALSE(gui.app->show_confirm_save);
    EXPECT_EQ(gui.app->modified_fields.size(), 1U);
    EXPECT_EQ(load_document(path)->core.title, "before");
}

TEST_F(CompareMode, ResetReturnsAnyStateToTheEmptyOne) {
    GuiHarness gui;
    enter_compare_mode(*gui.app);
    open_through_dialog(gui, write_titled_docx(dir_, "l.docx", "x"));
    open_through_dialog(gui, write_titled_docx(dir_, "r.docx", "y"));
    CompareState& state = *gui.app->compare_state;
    state.filter = CompareFilter::DifferentOnly;
    state.left.error = "e";
    state.needs_compare = true;
    reset(state);
    EXPECT_EQ(state, CompareState{});
}

}  // namespace
}  // namespace dovrelle::test

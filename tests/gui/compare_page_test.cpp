// The comparison page's header, document slots, drop areas and the way back to the editor.
#include <gtest/gtest.h>

#include "gui/app/compare_mode.hpp"
#include "gui/compare_fixture.hpp"
#include "gui/pages/compare/document_slot_panel.hpp"

namespace dovrelle::test {
namespace {

[[nodiscard]] ImVec2 centre_of(const RecordedItem& item) {
    return ImVec2((item.min.x + item.max.x) * 0.5F, (item.min.y + item.max.y) * 0.5F);
}

[[nodiscard]] std::optional<DrawnText> drawn(const GuiHarness& gui, std::string_view text) {
    for (const DrawnText& t : gui.record().texts) {
        if (t.text == text) {
            return t;
        }
    }
    return std::nullopt;
}

class ComparePage : public ::testing::Test {
protected:
    // Comparison mode with both sides loaded and compared.
    void load_pair(GuiHarness& gui) {
        enter_compare_mode(*gui.app);
        left_ = write_titled_docx(dir_, "left.docx", "甲", "张三");
        right_ = write_titled_docx(dir_, "right.docx", "乙", "张三");
        open_through_dialog(gui, left_);
        open_through_dialog(gui, right_);
        ASSERT_TRUE(gui.app->compare_state->result);
    }

    // "修改meta值" of a side while edits are pending: the unsaved-changes dialog opens.
    static void ask_to_edit(GuiHarness& gui, std::size_t nth) {
        ASSERT_TRUE(gui.click("修改meta值", nth));
        ASSERT_TRUE(gui.app->show_unsaved_warning);
        gui.frames(2);
    }

    TempDir dir_;
    std::filesystem::path left_;
    std::filesystem::path right_;
};

TEST_F(ComparePage, BackButtonLeavesTheModeWithTheEditorAsItWas) {
    GuiHarness gui;
    const auto path = write_titled_docx(dir_, "a.docx", "t");
    open_through_dialog(gui, path);
    edit_title(*gui.app, "t", "edited");
    enter_compare_mode(*gui.app);
    gui.frame();
    ASSERT_TRUE(gui.click("← 返回单文件模式"));
    EXPECT_FALSE(gui.app->compare_state);
    EXPECT_EQ(gui.app->status_message, "已返回单文件模式");
    EXPECT_EQ(gui.app->current_file, path);
    EXPECT_EQ(gui.app->modified_fields.at("core.title"), "t");
    EXPECT_EQ(gui.app->edit_buffers.at("core.title"), "edited");
}

TEST_F(ComparePage, FileNameShowsTheLastComponentAndTheFullPathOnHover) {
    GuiHarness gui;
    load_pair(gui);
    const auto name = drawn(gui, "left.docx");
    ASSERT_TRUE(name);
    EXPECT_EQ(name->colour, palette::k_white);
    EXPECT_TRUE(gui.drew("右侧文档"));
    EXPECT_FALSE(gui.drew("完整路径:"));
    const auto item = gui.record().find_item("left.docx");
    ASSERT_TRUE(item);
    gui.move_mouse(centre_of(*item));
    gui.frame();
    ASSERT_TRUE(gui.drew("完整路径:"));
    EXPECT_TRUE(gui.drew(left_.string()));
}

TEST(SlotDisplayName, IsTheLastComponentOrNothing) {
    const struct {
        std::filesystem::path path;
        std::optional<std::string> name;
    } cases[] = {
        {"/tmp/x/a.docx", "a.docx"},
        {"b.docx", "b.docx"},
        {"/tmp/dir/", "dir"},
        {"/", std::nullopt},
        {"/tmp/..", std::nullopt},
        {"", std::nullopt},
        {"/tmp/bad\xff.docx", "bad\xEF\xBF\xBD.docx"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(slot_display_name(c.path), c.name) << c.path;
    }
}

// Lists and summary are only ever those of the two documents the sides hold now.
TEST_F(ComparePage, ClearingALoadedSideDropsTheComparisonItWasPartOf) {
    GuiHarness gui;
    load_pair(gui);
    ASSERT_TRUE(gui.drew("共对比 2 项  其中 1 项相同  1 项不同  "));
    ASSERT_TRUE(gui.click("× 清空", 1));
    const CompareState& state = *gui.app->compare_state;
    EXPECT_EQ(state.right, DocumentSlot{});
    EXPECT_EQ(state.left.path, left_);
    EXPECT_FALSE(state.needs_compare);
    EXPECT_FALSE(state.result);
    EXPECT_FALSE(state.risk);
    EXPECT_EQ(state.active_side, CompareSide::Left);
    gui.frame();
    EXPECT_TRUE(gui.record().find_item("拖放文件到此处", 0));
    EXPECT_TRUE(gui.drew("左侧文档已载入，请加载右侧文档开始比较"));
    EXPECT_FALSE(gui.record().text_starting_with("共对比 "));
    EXPECT_FALSE(gui.record().find_item("修改meta值"));
    EXPECT_FALSE(gui.drew("Title"));

    // The right file opened into the (active) left side: still no lists, and nothing of the old pair.
    open_through_dialog(gui, right_);
    gui.frame();
    EXPECT_EQ(gui.app->compare_state->left.path, right_);
    EXPECT_FALSE(gui.app->compare_state->result);
    EXPECT_TRUE(gui.drew("right.docx"));
    EXPECT_FALSE(gui.drew("left.docx"));
    EXPECT_FALSE(gui.record().text_starting_with("共对比 "));
    EXPECT_FALSE(gui.record().find_item("修改meta值"));
}

TEST_F(ComparePage, AdvertisementColumnWaitsForBothSides) {
    GuiHarness gui;
    enter_compare_mode(*gui.app);
    open_through_dialog(gui, write_titled_docx(dir_, "l.docx", "x"));
    EXPECT_TRUE(gui.drew("广告"));
    EXPECT_FALSE(gui.drew("ADvertisement 广告"));
    open_through_dialog(gui, write_titled_docx(dir_, "r.docx", "y"));
    EXPECT_FALSE(gui.drew("广告"));
    EXPECT_TRUE(gui.drew("ADvertisement 广告"));
}

TEST_F(ComparePage, ClearingAnEmptySideOnlyCancelsAPendingComparison) {
    GuiHarness gui;
    enter_compare_mode(*gui.app);
    gui.app->compare_state->needs_compare = true;
    gui.frame();
    ASSERT_TRUE(gui.click("× 清空", 0));
    CompareState expected;
    EXPECT_EQ(*gui.app->compare_state, expected);
}

TEST_F(ComparePage, OpenNewFilePointsTheDialogAtThatSide) {
    GuiHarness gui;
    load_pair(gui);
    ASSERT_EQ(gui.app->compare_state->active_side, CompareSide::Left);
    const auto replacement = write_titled_docx(dir_, "new.docx", "丙", "张三");
    gui.platform.open_answers.push_back(replacement);
    // The click's last frame sets the request; the dialog opens and loads in the next one.
    ASSERT_TRUE(gui.click("打开新文件", 1));
    EXPECT_EQ(gui.app->compare_state->active_side, CompareSide::Right);
    EXPECT_TRUE(gui.app->open_file_requested);
    gui.frame();
    EXPECT_FALSE(gui.app->open_file_requested);
    EXPECT_EQ(gui.app->compare_state->right.path, replacement);
    EXPECT_EQ(gui.app->compare_state->result->core_fields.at(0).right, "丙");
    EXPECT_EQ(gui.app->compare_state->active_side, CompareSide::Left);
}

TEST_F(ComparePage, DropAreaLightsUpUnderThePointerAndOpensTheDialogForItsSide) {
    GuiHarness gui;
    enter_compare_mode(*gui.app);
    gui.frame();
    const auto right_area = gui.record().find_item("拖放文件到此处", 1);
    ASSERT_TRUE(right_area);
    EXPECT_EQ(drawn(gui, "拖放文件到此处")->colour, palette::k_muted_text);
    gui.move_mouse(centre_of(*right_area));
    gui.frame();
    EXPECT_EQ(ImGui::GetMouseCursor(), ImGuiMouseCursor_Hand);
    // The left area is drawn first and stays at rest; the hovered right one turns white and blue.
    std::vector<DrawnText> labels;
    for (const DrawnText& t : gui.record().texts) {
        if (t.text == "拖放文件到此处" || t.text == "📁") {
            labels.push_back(t);
        }
    }
    ASSERT_EQ(labels.size(), 4U);
    EXPECT_EQ(labels[0].colour, palette::k_secondary_text);
    EXPECT_EQ(labels[1].colour, palette::k_muted_text);
    EXPECT_EQ(labels[2].colour, palette::k_accent_blue);
    EXPECT_EQ(labels[3].colour, palette::k_white);

    ASSERT_TRUE(gui.click("拖放文件到此处", 1));
    EXPECT_EQ(gui.app->compare_state->active_side, CompareSide::Right);
    EXPECT_TRUE(gui.app->open_file_requested);
}

TEST_F(ComparePage, EditThisFileOnTheRightLoadsThatFileIntoTheEditor) {
    GuiHarness gui;
    const auto editor_file = write_titled_docx(dir_, "editor.docx", "own");
    open_through_dialog(gui, editor_file);
    gui.app->edit_buffers["core.title"] = "pending";
    gui.app->modified_fields["core.title"] = "own";
    enter_compare_mode(*gui.app);
    right_ = write_titled_docx(dir_, "right.docx", "乙");
    open_through_dialog(gui, right_);
    ASSERT_EQ(gui.app->compare_state->right.path, right_);
    // Whatever the active side, the right button takes the right file, once the user agrees to
    // let the pending edit go.
    ASSERT_EQ(gui.app->compare_state->active_side, CompareSide::Left);
    ask_to_edit(gui, 1);
    ASSERT_TRUE(gui.click("确认离开"));
    EXPECT_FALSE(gui.app->compare_state);
    EXPECT_EQ(gui.app->current_file, right_);
    ASSERT_TRUE(gui.app->document);
    EXPECT_EQ(gui.app->document->core.title, "乙");
    EXPECT_TRUE(gui.app->modified_fields.empty());
    EXPECT_EQ(gui.app->status_message, "已加载文件进行编辑: " + right_.string());
    EXPECT_FALSE(gui.app->error_message);
}

TEST_F(ComparePage, EditThisFileThatNoLongerLoadsLeavesTheModeAndKeepsTheEditor) {
    GuiHarness gui;
    const auto editor_file = write_titled_docx(dir_, "editor.docx", "own");
    open_through_dialog(gui, editor_file);
    gui.app->modified_fields["core.title"] = "own";
    enter_compare_mode(*gui.app);
    right_ = write_titled_docx(dir_, "right.docx", "乙");
    open_through_dialog(gui, right_);
    std::filesystem::remove(right_);
    ask_to_edit(gui, 1);
    ASSERT_TRUE(gui.click("确认离开"));
    EXPECT_FALSE(gui.app->compare_state);
    EXPECT_EQ(gui.app->current_file, editor_file);
    EXPECT_EQ(gui.app->modified_fields.size(), 1U);
    ASSERT_TRUE(gui.app->error_message);
    EXPECT_TRUE(gui.app->error_message->starts_with("加载文件失败: IO error: ")) << *gui.app->error_message;
}

// Unsaved edits are never thrown away without a question: the editor's own file brings the editor
// back with them; another file is loaded only once the unsaved-changes dialog is confirmed.
TEST_F(ComparePage, EditThisFileWithUnsavedEditsReturnsToThemOrAsksFirst) {
    GuiHarness gui;
    const auto own = write_titled_docx(dir_, "own.docx", "own");
    right_ = write_titled_docx(dir_, "right.docx", "乙");
    open_through_dialog(gui, own);
    gui.frame();
    const FieldTextMap edited{{"core.title", "pending"}};
    gui.app->edit_buffers = edited;
    gui.app->modified_fields = {{"core.title", "own"}};
    const auto compare_with_right = [&] {
        enter_compare_mode(*gui.app);
        open_through_dialog(gui, right_);
        gui.frame();
        ASSERT_TRUE(gui.app->compare_state->result);
    };

    compare_with_right();
    ASSERT_TRUE(gui.click("修改meta值", 0));
    EXPECT_FALSE(gui.app->compare_state);
    EXPECT_FALSE(gui.app->show_unsaved_warning);
    EXPECT_EQ(gui.app->current_file, own);
    EXPECT_EQ(gui.app->edit_buffers, edited);
    EXPECT_EQ(gui.app->modified_fields.size(), 1U);

    compare_with_right();
    ask_to_edit(gui, 1);
    EXPECT_TRUE(gui.drew("您有 1 个字段的修改未保存"));
    ASSERT_TRUE(gui.app->compare_state);
    EXPECT_EQ(gui.app->current_file, own);
    // "返回" stays on the page with the edits; EditThisFileOnTheRightLoadsThatFileIntoTheEditor confirms.
    ASSERT_TRUE(gui.click("返回"));
    EXPECT_TRUE(gui.app->compare_state);
    EXPECT_FALSE(gui.app->pending_edit_file);
    EXPECT_EQ(gui.app->edit_buffers, edited);
    EXPECT_EQ(gui.app->current_file, own);
}

}  // namespace
}  // namespace dovrelle::test

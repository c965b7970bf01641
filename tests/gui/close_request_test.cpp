// Closing the window: at once without unsaved edits; with them only after the unsaved-changes
// dialog, whose "返回" keeps the window and the edits.
#include <gtest/gtest.h>

#include "gui/app/compare_mode.hpp"
#include "gui/compare_fixture.hpp"
#include "gui/harness.hpp"

namespace dovrelle::test {
namespace {

class CloseRequest : public ::testing::Test {
protected:
    void SetUp() override {
        first_ = write_titled_docx(dir_, "first.docx", "Plan");
        other_ = write_titled_docx(dir_, "other.docx", "Other");
        gui_.platform.open_answers.push_back(first_);
        gui_.app->open_file_requested = true;
        gui_.frames(2);
        ASSERT_TRUE(gui_.app->document);
    }

    // The window manager's close button, then a frame in which the answer shows.
    void ask_to_close() {
        gui_.platform.close_request = true;
        gui_.frames(2);
    }

    void drop_other() {
        gui_.platform.dropped = {other_};
        gui_.frames(2);
    }

    TempDir dir_;
    std::filesystem::path first_;
    std::filesystem::path other_;
    GuiHarness gui_;
};

TEST_F(CloseRequest, WithoutEditsTheWindowClosesAtOnce) {
    gui_.platform.close_request = true;
    gui_.frame();
    EXPECT_TRUE(gui_.app->close_window);
    EXPECT_FALSE(gui_.app->show_unsaved_warning);
}

TEST_F(CloseRequest, WithEditsOnlyLeavingConfirmedClosesInEitherMode) {
    for (const bool comparing : {false, true}) {
        SCOPED_TRACE(comparing ? "comparison page" : "editor");
        edit_title(*gui_.app, "Plan", "Plan B");
        gui_.frame();
        if (comparing) {
            enter_compare_mode(*gui_.app);
            gui_.frame();
        }
        ask_to_close();
        EXPECT_FALSE(gui_.app->close_window);
        EXPECT_TRUE(gui_.drew("未保存的修改"));
        ASSERT_TRUE(gui_.click("返回"));
        gui_.frames(2);
        EXPECT_FALSE(gui_.app->close_window);
        EXPECT_FALSE(gui_.drew("未保存的修改"));
        EXPECT_EQ(gui_.app->edit_buffers.at("core.title"), "Plan B");
        EXPECT_EQ(gui_.app->modified_fields.size(), 1U);
        EXPECT_EQ(gui_.app->compare_state != nullptr, comparing);

        ask_to_close();
        ASSERT_TRUE(gui_.click("确认离开"));
        EXPECT_TRUE(gui_.app->close_window);
        // Confirming closes and does nothing else: no mode change, no load.
        EXPECT_EQ(gui_.app->compare_state != nullptr, comparing);
        EXPECT_EQ(gui_.app->current_file, first_);
        gui_.app->close_window = false;
    }
}

TEST_F(CloseRequest, TheLatestQuestionDecidesWhatLeavingDoes) {
    edit_title(*gui_.app, "Plan", "Plan B");
    // A close asked while a drop waits: leaving closes, and the dropped file is not loaded.
    drop_other();
    ask_to_close();
    ASSERT_TRUE(gui_.click("确认离开"));
    EXPECT_TRUE(gui_.app->close_window);
    EXPECT_EQ(gui_.app->current_file, first_);

    // A close refused, then a drop: leaving loads the file and keeps the window.
    gui_.app->close_window = false;
    ask_to_close();
    ASSERT_TRUE(gui_.click("返回"));
    drop_other();
    ASSERT_TRUE(gui_.click("确认离开"));
    EXPECT_FALSE(gui_.app->close_window);
    EXPECT_EQ(gui_.app->current_file, other_);
}

}  // namespace
}  // namespace dovrelle::test

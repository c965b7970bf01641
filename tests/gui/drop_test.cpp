// Drag and drop: the accept rule, the hover state and its overlay, and drops in both modes.
#include <gtest/gtest.h>

#include "gui/app/compare_mode.hpp"
#include "gui/compare_fixture.hpp"
#include "gui/drag_drop/drag_drop.hpp"
#include "gui/drag_drop/drop_acceptance.hpp"

namespace dovrelle::test {
namespace {

using Paths = std::vector<std::filesystem::path>;

TEST(DropAcceptance, OnlyTheExactExtensionsDocxAndDocAreTaken) {
    const struct {
        const char* path;
        bool accepted;
    } cases[] = {
        {"/d/a.docx", true},   {"/d/a.doc", true},       {"x.tar.doc", true},   {"/d/a.DOCX", false},
        {"/d/a.Doc", false},   {"/d/.docx", false},      {"/d/.doc", false},    {"/d/docx", false},
        {"/d/a.", false},      {"/d/a.docx.txt", false}, {"/d/a.docxx", false}, {"/d/b.docx/", false},
        {"/d/c.d\xff", false}, {"/d/..docx", true},      {"", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(is_acceptable_drop_path(c.path), c.accepted) << c.path;
    }
}

class DropHandler : public ::testing::Test {
protected:
    StatusMessages run(const Paths& hovered, const Paths& dropped) {
        return handle_drag_and_drop(hovered, dropped, state_,
                                    [this](const std::filesystem::path& path) { loaded_.push_back(path); });
    }

    DragDropState state_;
    Paths loaded_;
};

TEST_F(DropHandler, HoverFollowsTheDragAndCountsEveryPath) {
    (void)run({"a.txt", "b.docx", "c.png"}, {});
    EXPECT_TRUE(state_.is_hovering);
    EXPECT_TRUE(state_.is_valid);
    EXPECT_EQ(state_.hovered_files, (Paths{"a.txt", "b.docx", "c.png"}));

    // Entries without a path are left out; the drag still counts as hovering.
    (void)run({"", "a.DOCX"}, {});
    EXPECT_TRUE(state_.is_hovering);
    EXPECT_FALSE(state_.is_valid);
    EXPECT_EQ(state_.hovered_files, (Paths{"a.DOCX"}));

    const StatusMessages left = run({}, {});
    EXPECT_FALSE(state_.is_hovering);
    EXPECT_FALSE(state_.is_valid);
    EXPECT_TRUE(state_.hovered_files.empty());
    EXPECT_FALSE(left.status_text);
    EXPECT_FALSE(left.error_text);
    EXPECT_TRUE(loaded_.empty());
}

TEST_F(DropHandler, DropHandsOverTheFirstAcceptableFileOnly) {
    const struct {
        Paths dropped;
        std::optional<std::filesystem::path> loaded;
    } cases[] = {
        {{"/d/a.txt", "/d/b.docx"}, "/d/b.docx"},
        {{"/d/a.docx", "/d/b.docx"}, "/d/a.docx"},
        {{"", "/d/x.tar.doc", "/d/y.docx"}, "/d/x.tar.doc"},
    };
    for (const auto& c : cases) {
        loaded_.clear();
        (void)run(c.dropped, {});  // the files hover before they drop
        const StatusMessages messages = run({}, c.dropped);
        EXPECT_EQ(loaded_, (Paths{*c.loaded}));
        EXPECT_EQ(messages.status_text, "Loaded file via drag & drop: " + c.loaded->string());
        EXPECT_FALSE(messages.error_text);
        EXPECT_FALSE(state_.is_hovering);
    }
}

TEST_F(DropHandler, DropWithoutAcceptableFileReportsAndLoadsNothing) {
    (void)run({"/d/a.DOCX"}, {});
    const StatusMessages refused = run({"/d/a.DOCX"}, {"/d/a.DOCX", "/d/.docx"});
    EXPECT_TRUE(loaded_.empty());
    EXPECT_EQ(refused.error_text, "No valid DOCX files found in dropped items");
    EXPECT_FALSE(refused.status_text);
    // A drop resets the hover state even while the platform still reports the hover.
    EXPECT_FALSE(state_.is_hovering);

    // Entries that carry no path at all are dropped silently.
    const StatusMessages silent = run({}, {"", ""});
    EXPECT_FALSE(silent.error_text);
    EXPECT_FALSE(silent.status_text);
    EXPECT_TRUE(loaded_.empty());
}

TEST(DropOverlay, ShowsTheCountWhenValidAndTheWarningOtherwise) {
    GuiHarness gui;
    DragDropState state;
    gui.draw_instead([&](Platform&) { render_drop_overlay(state); });
    gui.frame();
    EXPECT_TRUE(gui.record().texts.empty());

    state = DragDropState{{"a.txt", "b.docx", "c.doc"}, true, true};
    gui.frame();
    ASSERT_TRUE(gui.record().text_starting_with("释放以加载"));
    EXPECT_EQ(gui.record().text_starting_with("释放以加载")->text, "释放以加载 3 个文档");
    EXPECT_EQ(gui.record().text_starting_with("释放以加载")->colour, palette::k_white);
    EXPECT_EQ(gui.record().text_starting_with("文件将在")->colour, palette::k_green);

    state = DragDropState{{"a.DOCX"}, true, false};
    gui.frame();
    ASSERT_TRUE(gui.record().text_starting_with("未检测到有效的 DOCX 文件"));
    EXPECT_EQ(gui.record().text_starting_with("未检测到")->colour, palette::k_red);
    EXPECT_EQ(gui.record().text_starting_with("请确保拖拽的是 .docx 格式文件")->colour, palette::k_red);
}

TEST(DropOverlay, NothingShowsWhenTheContentFillsThePanel) {
    GuiHarness gui;
    const DragDropState state{{"b.docx"}, true, true};
    gui.draw_instead([&](Platform&) {
        ImGui::Dummy(ImVec2(10.0F, 2000.0F));
        render_drop_overlay(state);
    });
    gui.frame();
    EXPECT_TRUE(gui.record().texts.empty());
}

class DropThroughUpdate : public ::testing::Test {
protected:
    void drop(GuiHarness& gui, const Paths& paths) {
        gui.platform.dropped = paths;
        gui.frame();
    }

    TempDir dir_;
};

TEST_F(DropThroughUpdate, EditorLoadsTheDroppedDocumentAndReportsTheDrop) {
    GuiHarness gui;
    const auto doc = write_titled_docx(dir_, "b.docx", "拖入");
    write_file(dir_ / "a.txt", "text");
    gui.app->error_message = "earlier";
    drop(gui, {dir_ / "a.txt", doc});
    ASSERT_TRUE(gui.app->document);
    EXPECT_EQ(gui.app->current_file, doc);
    EXPECT_EQ(gui.app->status_message, "Loaded file via drag & drop: " + doc.string());
    EXPECT_FALSE(gui.app->error_message);
}

TEST_F(DropThroughUpdate, EditorRefusalsAndFailedLoadsReachTheBanner) {
    GuiHarness gui;
    const auto kept = write_titled_docx(dir_, "kept.docx", "kept");
    drop(gui, {kept});
    ASSERT_EQ(gui.app->current_file, kept);

    drop(gui, {dir_ / "a.DOCX"});
    EXPECT_EQ(gui.app->error_message, "No valid DOCX files found in dropped items");
    EXPECT_EQ(gui.app->current_file, kept);

    // A .doc passes the accept rule and then fails in the load, which the status does not hide.
    const auto old_doc = dir_ / "legacy.doc";
    write_file(old_doc, "\xD0\xCF\x11\xE0 not a zip package");
    drop(gui, {old_doc});
    ASSERT_TRUE(gui.app->error_message);
    EXPECT_TRUE(gui.app->error_message->starts_with("加载失败: ZIP error: ")) << *gui.app->error_message;
    EXPECT_EQ(gui.app->status_message, "Failed to load: " + old_doc.string());
    EXPECT_EQ(gui.app->current_file, kept);
}

TEST_F(DropThroughUpdate, ComparisonModeDropsGoToTheActiveSide) {
    GuiHarness gui;
    enter_compare_mode(*gui.app);
    const auto left = write_titled_docx(dir_, "l.docx", "左");
    drop(gui, {left});
    EXPECT_EQ(gui.app->compare_state->left.path, left);
    EXPECT_EQ(gui.app->compare_state->active_side, CompareSide::Right);
    EXPECT_EQ(gui.app->status_message, "Loaded file via drag & drop: " + left.string());

    const auto old_doc = dir_ / "legacy.doc";
    write_file(old_doc, "not a zip package");
    drop(gui, {old_doc});
    ASSERT_TRUE(gui.app->compare_state->right.error);
    EXPECT_TRUE(gui.app->compare_state->right.error->starts_with("加载失败: ZIP error: "));
    EXPECT_EQ(gui.app->status_message, "加载比较文件失败: " + old_doc.string());

    // The page shows no banner: a refusal goes to the status line, and none waits for the editor.
    drop(gui, {dir_ / "x.DOCX"});
    EXPECT_EQ(gui.app->status_message, "No valid DOCX files found in dropped items");
    EXPECT_TRUE(gui.drew("No valid DOCX files found in dropped items"));
    EXPECT_FALSE(gui.app->error_message);
    EXPECT_FALSE(gui.app->compare_state->right.metadata);

    const auto right = write_titled_docx(dir_, "r.docx", "右");
    drop(gui, {right});
    EXPECT_EQ(gui.app->compare_state->right.path, right);
    EXPECT_FALSE(gui.app->compare_state->right.error);
    EXPECT_TRUE(gui.app->compare_state->result);
}

TEST_F(DropThroughUpdate, HoverStateFollowsThePlatformInBothModes) {
    GuiHarness gui;
    gui.platform.hovered = {"/d/a.docx", "/d/b.txt"};
    gui.frame();
    EXPECT_TRUE(gui.app->drag_drop.is_hovering);
    EXPECT_TRUE(gui.app->drag_drop.is_valid);
    enter_compare_mode(*gui.app);
    gui.platform.hovered = {"/d/a.DOCX"};
    gui.frame();
    EXPECT_TRUE(gui.app->drag_drop.is_hovering);
    EXPECT_FALSE(gui.app->drag_drop.is_valid);
    gui.platform.hovered.clear();
    gui.frame();
    EXPECT_FALSE(gui.app->drag_drop.is_hovering);
}

}  // namespace
}  // namespace dovrelle::test

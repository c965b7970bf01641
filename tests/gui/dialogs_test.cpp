// The six dialog windows drawn alone: their exact texts with sizes and colours, their buttons,
// the lists and their scroll areas, and the link of the About dialog.
#include "gui/dialogs/dialogs.hpp"

#include <gtest/gtest.h>

#include <tuple>

#include "gui/harness.hpp"

namespace dovrelle::test {
namespace {

using Drawn = std::tuple<std::string, float, Rgb>;

constexpr Rgb k_white = palette::k_white;
constexpr Rgb k_blue = palette::k_accent_blue;
constexpr Rgb k_muted = palette::k_muted_text;
constexpr Rgb k_secondary = palette::k_secondary_text;

std::vector<Drawn> drawn_texts(const GuiHarness& gui) {
    std::vector<Drawn> out;
    for (const DrawnText& t : gui.record().texts) {
        out.emplace_back(t.text, t.size, t.colour);
    }
    return out;
}

class Dialogs : public ::testing::Test {
protected:
    // Draws the body alone for a few frames, so the centred layout has settled.
    void show(std::function<void(Platform&)> body) {
        gui_.draw_instead(std::move(body));
        gui_.frames(3);
    }

    [[nodiscard]] float top_of(std::string_view label) const {
        const auto item = gui_.record().find_item(label);
        return item ? item->min.y : -1.0F;
    }

    GuiHarness gui_;
};

TEST_F(Dialogs, ConfirmModificationShowsTheNewTextsAndConfirmsWithTheCount) {
    bool open = true;
    bool confirmed = false;
    std::size_t count = 99;
    const FieldTextMap modified{{"core.title", "old"}};
    const FieldTextMap buffers{{"core.title", "new"}, {"core.creator", "untouched"}};
    show([&](Platform&) {
        confirmed = confirm_modification_dialog(open, modified, buffers, count) || confirmed;
    });

    const std::vector<Drawn> expected{
        {"确认元数据修改", 14, k_white},
        {"⚠", 24, palette::k_orange},
        {"此操作将修改原始文件", 16, k_white},
        {"将应用以下更改：", 14, k_muted},
        {"•", 12, k_blue},
        {"core.title", 12, k_secondary},
        {"→", 14, k_white},
        {"\"new\"", 12, k_white},
        {"💾", 14, palette::k_green},
        {"将自动创建备份", 13, k_muted},
        {"取消", 14, k_white},
        {"确认修改", 14, k_white},
    };
    EXPECT_EQ(drawn_texts(gui_), expected);
    EXPECT_EQ(count, 99U);

    ASSERT_TRUE(gui_.click("确认修改"));
    EXPECT_TRUE(confirmed);
    EXPECT_FALSE(open);
    EXPECT_EQ(count, 1U);
    gui_.frame();
    EXPECT_TRUE(drawn_texts(gui_).empty());
}

TEST_F(Dialogs, ConfirmModificationWithoutListOrWithoutBuffersStillCounts) {
    bool open = true;
    bool confirmed = false;
    std::size_t count = 7;
    FieldTextMap modified;
    const FieldTextMap buffers;
    show([&](Platform&) {
        confirmed = confirm_modification_dialog(open, modified, buffers, count) || confirmed;
    });
    EXPECT_TRUE(gui_.drew("将应用以下更改："));
    EXPECT_TRUE(gui_.drew("将自动创建备份"));
    EXPECT_FALSE(gui_.drew("•"));
    ASSERT_TRUE(gui_.click("确认修改"));
    EXPECT_TRUE(confirmed);
    EXPECT_EQ(count, 0U);

    // A modified key without a buffer gets no row, yet counts.
    open = true;
    confirmed = false;
    modified = {{"core.title", ""}, {"app.company", "c"}};
    gui_.frames(3);
    EXPECT_FALSE(gui_.drew("•"));
    ASSERT_TRUE(gui_.click("确认修改"));
    EXPECT_EQ(count, 2U);
}

TEST_F(Dialogs, ClosedFlagDrawsNothingAndCancelClosesWithoutConfirming) {
    bool open = false;
    bool confirmed = false;
    std::size_t count = 5;
    const FieldTextMap modified{{"core.title", "old"}};
    show([&](Platform&) {
        confirmed = confirm_modification_dialog(open, modified, modified, count) || confirmed;
    });
    EXPECT_TRUE(drawn_texts(gui_).empty());
    EXPECT_EQ(count, 5U);

    open = true;
    gui_.frames(3);
    ASSERT_TRUE(gui_.click("取消"));
    EXPECT_FALSE(open);
    EXPECT_FALSE(confirmed);
    EXPECT_EQ(count, 5U);
}

TEST_F(Dialogs, ModificationCompleteNamesTheCountAndTheFile) {
    bool open = true;
    std::optional<std::filesystem::path> file = std::filesystem::path("/some/folder/报告.docx");
    show([&](Platform&) { modification_complete_dialog(open, 2, file); });
    const std::vector<Drawn> expected{
        {"Modification Complete", 14, k_white},
        {"✓", 24, palette::k_green},
        {"Metadata successfully modified!", 16, k_white},
        {"2 fields updated in:", 13, k_muted},
        {"报告.docx", 14, k_blue},
        {"💾", 14, palette::k_green},
        {"Backup created automatically", 13, k_muted},
        {"OK", 14, k_white},
    };
    EXPECT_EQ(drawn_texts(gui_), expected);

    file.reset();
    gui_.frame();
    EXPECT_FALSE(gui_.record().text_starting_with("2 fields"));
    EXPECT_TRUE(gui_.drew("Backup created automatically"));
    gui_.frames(2);
    ASSERT_TRUE(gui_.click("OK"));
    EXPECT_FALSE(open);
}

TEST_F(Dialogs, ConfirmClearAndRandomFillTexts) {
    bool clear_open = true;
    bool clear_confirmed = false;
    show([&](Platform&) { clear_confirmed = confirm_clear_dialog(clear_open) || clear_confirmed; });
    const std::vector<Drawn> clear_expected{
        {"确认清除所有数据", 14, k_white},
        {"⚠", 28, palette::k_red},
        {"这将清除所有可编辑的值，清空后保存到文件才会有效哦！", 16, k_white},
        {"🔥 危险：此操作无法撤销！", 14, palette::k_red},
        {"所有元数据字段将被清空：", 13, k_muted},
        {"• Title, Creator, Last Modified By, Revision", 12, k_secondary},
        {"• Created, Modified timestamps", 12, k_secondary},
        {"• Application, Company, Template", 12, k_secondary},
        {"• All custom properties", 12, k_secondary},
        {"取消", 14, k_white},
        {"🗑 清除所有数据", 14, k_white},
    };
    EXPECT_EQ(drawn_texts(gui_), clear_expected);
    ASSERT_TRUE(gui_.click("🗑 清除所有数据"));
    EXPECT_TRUE(clear_confirmed);
    EXPECT_FALSE(clear_open);

    bool fill_open = true;
    bool fill_confirmed = false;
    show([&](Platform&) { fill_confirmed = random_fill_dialog(fill_open) || fill_confirmed; });
    const std::vector<Drawn> fill_expected{
        {"智能填充随机元数据", 14, k_white},
        {"🎲", 28, k_blue},
        {"每次不一样的随机仿真元数据", 16, k_white},
        {"🎯 用模仿真实的数据智能填充所有可编辑字段", 14, k_white},
        {"元数据全清空也是一种可被识别的模式，这里可以为你生成：", 13, k_muted},
        {"• 姓名：随机中英文姓名（如 张三, Jane Smith）", 12, k_secondary},
        {"• 日期：真实的时间戳", 12, k_secondary},
        {"• 公司/模板：随机字符串", 12, k_secondary},
        {"• 应用程序：WPS Office格式带版本信息", 12, k_secondary},
        {"• Custom properties: 各种格式转 Base64", 12, k_secondary},
        {"取消", 14, k_white},
        {"🎲 生成随机数据", 14, k_white},
    };
    EXPECT_EQ(drawn_texts(gui_), fill_expected);
    ASSERT_TRUE(gui_.click("取消"));
    EXPECT_FALSE(fill_confirmed);
    EXPECT_FALSE(fill_open);
}

TEST_F(Dialogs, UnsavedChangesListsTheTextsFromBeforeEditing) {
    bool open = true;
    bool confirmed = false;
    const FieldTextMap modified{{"core.title", "before"}, {"app.company", ""}};
    show([&](Platform&) { confirmed = unsaved_changes_dialog(open, modified) || confirmed; });
    std::vector<Drawn> expected{
        {"未保存的修改", 14, k_white},
        {"⚠", 24, palette::k_orange},
        {"您修改的meta信息尚未保存，是否要离开？", 16, k_white},
        {"您有 2 个字段的修改未保存", 14, k_muted},
    };
    for (const auto& [key, before] : modified) {
        expected.emplace_back("•", 12, k_blue);
        expected.emplace_back(key, 12, k_secondary);
        expected.emplace_back("：", 14, k_white);
        expected.emplace_back("\"" + before + "\"", 12, k_muted);
    }
    expected.emplace_back("确认离开", 14, k_white);
    expected.emplace_back("返回", 14, k_white);
    EXPECT_EQ(drawn_texts(gui_), expected);

    ASSERT_TRUE(gui_.click("返回"));
    EXPECT_FALSE(open);
    EXPECT_FALSE(confirmed);
    open = true;
    gui_.frames(3);
    ASSERT_TRUE(gui_.click("确认离开"));
    EXPECT_TRUE(confirmed);
}

TEST_F(Dialogs, LongListsScrollInsideAreasOfFixedHeight) {
    // The dialog is centred, so a taller one puts its buttons lower: equal positions for 60 and
    // 400 rows show that the list stopped growing.
    FieldTextMap modified;
    bool open = true;
    std::size_t count = 0;
    show([&](Platform&) { (void)confirm_modification_dialog(open, modified, modified, count); });
    const auto buttons_top_with = [&](int rows) {
        modified.clear();
        for (int i = 0; i < rows; ++i) {
            modified["custom.p" + std::to_string(i)] = "v";
        }
        gui_.frames(4);
        return top_of("确认修改");
    };
    const float one = buttons_top_with(1);
    const float sixty = buttons_top_with(60);
    const float four_hundred = buttons_top_with(400);
    EXPECT_GT(sixty, one);
    EXPECT_FLOAT_EQ(sixty, four_hundred);
    EXPECT_LT(sixty - one, 120.0F);

    bool warn_open = true;
    show([&](Platform&) { (void)unsaved_changes_dialog(warn_open, modified); });
    const auto warning_top_with = [&](int rows) {
        modified.clear();
        for (int i = 0; i < rows; ++i) {
            modified["custom.p" + std::to_string(i)] = "v";
        }
        gui_.frames(4);
        return top_of("返回");
    };
    const float warn_one = warning_top_with(1);
    const float warn_sixty = warning_top_with(60);
    EXPECT_FLOAT_EQ(warn_sixty, warning_top_with(400));
    EXPECT_GT(warn_sixty, warn_one);
    EXPECT_LT(warn_sixty - warn_one, 100.0F);
}

TEST_F(Dialogs, ListDialogsAreLaidOutByTheirFirstShownFrame) {
    // ImGui keeps a new window hidden for its first frame; the second one must already show the
    // final layout, as the window may not be redrawn before the next input.
    const FieldTextMap modified{{"core.title", "Training Process Plan"},
                                {"core.revision", "11"},
                                {"core.creator", "万俟兰雪"},
                                {"core.last_modified_by", "Jose Lewis"}};
    bool open = true;
    bool warn_open = true;
    std::size_t count = 0;
    gui_.draw_instead([&](Platform&) {
        (void)confirm_modification_dialog(open, modified, modified, count);
        (void)unsaved_changes_dialog(warn_open, modified);
    });
    gui_.frames(2);
    const auto first_confirm = gui_.record().find_item("确认修改");
    const auto first_back = gui_.record().find_item("返回");
    gui_.frames(4);
    const auto settled_confirm = gui_.record().find_item("确认修改");
    const auto settled_back = gui_.record().find_item("返回");
    ASSERT_TRUE(first_confirm && first_back && settled_confirm && settled_back);
    EXPECT_FLOAT_EQ(first_confirm->min.x, settled_confirm->min.x);
    EXPECT_FLOAT_EQ(first_confirm->min.y, settled_confirm->min.y);
    EXPECT_FLOAT_EQ(first_back->min.x, settled_back->min.x);
    EXPECT_FLOAT_EQ(first_back->min.y, settled_back->min.y);
}

TEST_F(Dialogs, AboutShowsTheProductAndItsLinkOpensTheSite) {
    bool open = true;
    show([&](Platform& platform) { about_dialog(open, platform); });
    const std::vector<Drawn> expected{
        {"关于 Varnolt", 14, k_white},
        {"Varnolt", 20, k_white},
        {"版本：0.4.3", 14, k_white},
        {"●", 14, palette::k_green},
        {"升级状态：打开官网获取最新版本", 14, k_white},
        {"访问官网：Kestrune", 14, k_blue},
        {"关闭", 14, k_white},
    };
    EXPECT_EQ(drawn_texts(gui_), expected);
    ASSERT_TRUE(gui_.click("访问官网：Kestrune"));
    EXPECT_EQ(gui_.platform.opened_urls, std::vector<std::string>{"https://kestrune.example/"});
    EXPECT_TRUE(open);
    ASSERT_TRUE(gui_.click("关闭"));
    EXPECT_FALSE(open);
}

TEST_F(Dialogs, DialogsAreCentredOnTheWindow) {
    bool open = true;
    show([&](Platform&) { (void)confirm_clear_dialog(open); });
    const auto cancel = gui_.record().find_item("取消");
    const auto confirm = gui_.record().find_item("🗑 清除所有数据");
    ASSERT_TRUE(cancel && confirm);
    // The button row is centred in the dialog, and the dialog on the 1280-wide window.
    EXPECT_NEAR((cancel->min.x + confirm->max.x) * 0.5F, 640.0F, 1.5F);
}

TEST_F(Dialogs, TwoOpenFlagsDrawBothDialogsInTheUpdateOrder) {
    gui_.app->show_about = true;
    gui_.app->show_confirm_clear = true;
    gui_.frames(2);
    const auto about = gui_.record().text_starting_with("关于 Varnolt");
    const auto clear = gui_.record().text_starting_with("确认清除所有数据");
    ASSERT_TRUE(about && clear);
    const auto& texts = gui_.record().texts;
    const auto index = [&](std::string_view t) {
        return std::find_if(texts.begin(), texts.end(), [&](const DrawnText& d) { return d.text == t; }) -
               texts.begin();
    };
    EXPECT_LT(index("关于 Varnolt"), index("确认清除所有数据"));
}

}  // namespace
}  // namespace dovrelle::test

// The result view: summary figures and texts, the filter buttons, and the rows of each side.
#include <gtest/gtest.h>

#include "gui/app/compare_mode.hpp"
#include "gui/compare_fixture.hpp"
#include "gui/pages/compare/compare_summary.hpp"
#include "gui/pages/compare/compare_texts.hpp"
#include "gui/pages/compare/comparison_group.hpp"

namespace dovrelle::test {
namespace {

[[nodiscard]] ComparisonResult counted(std::uint64_t identical, std::uint64_t similar,
                                       std::uint64_t different, std::uint64_t missing) {
    ComparisonResult result;
    result.identical_count = identical;
    result.similar_count = similar;
    result.different_count = different;
    result.missing_count = missing;
    return result;
}

[[nodiscard]] std::optional<DrawnText> drawn(const GuiHarness& gui, std::string_view text,
                                             std::size_t nth = 0) {
    for (const DrawnText& t : gui.record().texts) {
        if (t.text == text && nth-- == 0) {
            return t;
        }
    }
    return std::nullopt;
}

TEST(CompareSummary, FiguresCountOneSidedFieldsOnlyInTheTotalAndTruncateThePercentage) {
    const struct {
        ComparisonResult result;
        SummaryNumbers expected;
    } cases[] = {
        {counted(5, 1, 2, 2), {10, 6, 2, 60}}, {counted(2, 0, 1, 0), {3, 2, 1, 66}},
        {counted(0, 1, 0, 2), {3, 1, 0, 33}},  {counted(0, 0, 0, 0), {0, 0, 0, 0}},
        {counted(0, 0, 0, 4), {4, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        const SummaryNumbers n = summary_numbers(c.result);
        EXPECT_EQ(n.total, c.expected.total);
        EXPECT_EQ(n.same, c.expected.same);
        EXPECT_EQ(n.different, c.expected.different);
        EXPECT_EQ(n.percentage, c.expected.percentage);
    }
}

TEST(CompareSummary, RowDrawsTheTextsOfAResultAndTheFilterLineAlways) {
    GuiHarness gui;
    enter_compare_mode(*gui.app);
    std::optional<ComparisonResult> result = counted(5, 1, 2, 2);
    gui.draw_instead([&](Platform&) { compare_summary_row(result, CompareFilter::All, *gui.app); });
    gui.frame();
    EXPECT_TRUE(gui.drew("摘要："));
    const auto counts = drawn(gui, "共对比 10 项  其中 6 项相同  2 项不同  ");
    ASSERT_TRUE(counts);
    EXPECT_EQ(counts->colour, palette::k_white);
    EXPECT_TRUE(gui.drew("元数据相似度: 60%"));

    result.reset();
    gui.frame();
    EXPECT_FALSE(gui.drew("摘要："));
    EXPECT_TRUE(gui.drew("筛选："));
    EXPECT_TRUE(gui.record().find_item("仅显示不同项"));
}

// Two documents with a different title, the same author and a custom property only the left holds.
class CompareRows : public ::testing::Test {
protected:
    void load_pair(GuiHarness& gui) {
        DocxParts left;
        left.core = core_xml("<dc:title>甲</dc:title><dc:creator>张三</dc:creator>");
        left.custom = custom_xml(custom_property(2, "Owner", "lpwstr", "财务部"));
        docx_package(left).write(dir_ / "l.docx");
        enter_compare_mode(*gui.app);
        open_through_dialog(gui, dir_ / "l.docx");
        open_through_dialog(gui, write_titled_docx(dir_, "r.docx", "乙", "张三"));
        ASSERT_TRUE(gui.app->compare_state->result);
        ASSERT_EQ(gui.app->compare_state->result->custom_fields.size(), 1U);
    }

    TempDir dir_;
};

TEST_F(CompareRows, FilterButtonsChangeTheRowsInTheFrameOfTheClick) {
    GuiHarness gui;
    load_pair(gui);
    // Left and right value fields of every row are recorded under the row's label.
    EXPECT_TRUE(gui.record().find_item("Title", 1));
    EXPECT_TRUE(gui.record().find_item("Author", 1));
    EXPECT_TRUE(gui.record().find_item("Owner", 1));
    EXPECT_EQ(drawn(gui, "显示全部")->colour, palette::k_white);

    ASSERT_TRUE(gui.click("仅显示相同项"));
    EXPECT_EQ(gui.app->compare_state->filter, CompareFilter::SameOnly);
    EXPECT_FALSE(gui.record().find_item("Title"));
    EXPECT_FALSE(gui.record().find_item("Owner"));
    EXPECT_TRUE(gui.record().find_item("Author", 1));
    // A section whose rows are all hidden keeps its frame and title.
    EXPECT_TRUE(gui.drew("自定义属性"));
    // The buttons show the new selection from the next frame on.
    EXPECT_EQ(drawn(gui, "显示全部")->colour, palette::k_white);
    gui.frame();
    EXPECT_EQ(drawn(gui, "显示全部")->colour, palette::k_muted_text);
    EXPECT_EQ(drawn(gui, "仅显示相同项")->colour, palette::k_white);

    ASSERT_TRUE(gui.click("仅显示不同项"));
    EXPECT_FALSE(gui.record().find_item("Author"));
    EXPECT_TRUE(gui.record().find_item("Title", 1));
    EXPECT_TRUE(gui.record().find_item("Owner", 1));

    ASSERT_TRUE(gui.click("显示全部"));
    EXPECT_TRUE(gui.record().find_item("Author", 1));
    EXPECT_TRUE(gui.record().find_item("Title", 1));
}

TEST_F(CompareRows, SameRowsCarryTheMarkAndOneSidedRowsExplainThemselvesOnHover) {
    GuiHarness gui;
    load_pair(gui);
    // Author is the same on both sides: two ticks and two badges; Title and Owner have none.
    EXPECT_TRUE(drawn(gui, "✓", 1));
    EXPECT_FALSE(drawn(gui, "✓", 2));
    EXPECT_TRUE(drawn(gui, "相同", 1));
    EXPECT_FALSE(drawn(gui, "相同", 2));
    // The right column shows the empty mark for the left-only property.
    EXPECT_TRUE(gui.drew("财务部"));
    EXPECT_TRUE(gui.drew("<空>"));

    const auto right_owner = gui.record().find_item("Owner", 1);
    ASSERT_TRUE(right_owner);
    gui.move_mouse(ImVec2((right_owner->min.x + right_owner->max.x) * 0.5F,
                          (right_owner->min.y + right_owner->max.y) * 0.5F));
    gui.frame();
    EXPECT_TRUE(gui.drew("状态: 一侧缺失\n左侧: 财务部\n右侧: <空>"));
}

TEST(CompareRowTexts, HoverTextsNameTheStatusBothValuesAndTheNote) {
    FieldComparison different =
        field_row("core.creator", "Author", "张三", "李四", ComparisonStatus::Different);
    different.note = "不同的人名";
    FieldComparison right_only;
    right_only.key = "custom.x";
    right_only.label = "x";
    right_only.right = "1";
    right_only.status = ComparisonStatus::OneSideMissing;
    FieldComparison similar =
        field_row("core.creator", "Author", "Zhang San", "zhang san", ComparisonStatus::Similar);
    similar.note = "大小写不同";

    EXPECT_EQ(row_hover_text(different), "状态: 不同\n左侧: 张三\n右侧: 李四\n说明: 不同的人名");
    EXPECT_EQ(row_hover_text(right_only), "状态: 一侧缺失\n左侧: <空>\n右侧: 1");
    EXPECT_EQ(row_hover_text(similar), std::nullopt);
    EXPECT_EQ(row_value_text(right_only, CompareSide::Left), "<空>");
    EXPECT_EQ(row_value_text(right_only, CompareSide::Right), "1");
    EXPECT_EQ(row_value_text(field_row("k", "k", "", "", ComparisonStatus::Identical), CompareSide::Left),
              "<空>");
}

TEST(CompareRowTexts, FiltersSplitTheStatusesInTwo) {
    const struct {
        ComparisonStatus status;
        bool same_only;
        bool different_only;
    } cases[] = {
        {ComparisonStatus::Identical, true, false},
        {ComparisonStatus::Similar, true, false},
        {ComparisonStatus::Different, false, true},
        {ComparisonStatus::OneSideMissing, false, true},
    };
    for (const auto& c : cases) {
        const FieldComparison row = field_row("k", "k", "a", "b", c.status);
        EXPECT_TRUE(row_passes_filter(row, CompareFilter::All));
        EXPECT_EQ(row_passes_filter(row, CompareFilter::SameOnly), c.same_only);
        EXPECT_EQ(row_passes_filter(row, CompareFilter::DifferentOnly), c.different_only);
    }
}

TEST(CompareRowDrawing, ASimilarRowLooksIdenticalAndItsNoteIsNotShown) {
    GuiHarness gui;
    enter_compare_mode(*gui.app);
    FieldComparison similar =
        field_row("core.creator", "Author", "Zhang San", "zhang san", ComparisonStatus::Similar);
    similar.note = "大小写不同";
    const std::vector<FieldComparison> rows{similar};
    gui.draw_instead([&](Platform&) { comparison_group(*gui.app, "核心属性", rows, CompareSide::Right); });
    gui.frame();
    EXPECT_TRUE(gui.drew("核心属性"));
    EXPECT_TRUE(gui.drew("✓"));
    EXPECT_TRUE(gui.drew("相同"));
    EXPECT_TRUE(gui.drew("zhang san"));
    EXPECT_FALSE(gui.drew("Zhang San"));
    const auto field = gui.record().find_item("Author");
    ASSERT_TRUE(field);
    gui.move_mouse(ImVec2((field->min.x + field->max.x) * 0.5F, (field->min.y + field->max.y) * 0.5F));
    gui.frame();
    for (const DrawnText& t : gui.record().texts) {
        EXPECT_EQ(t.text.find("大小写不同"), std::string::npos) << t.text;
    }
}

}  // namespace
}  // namespace dovrelle::test

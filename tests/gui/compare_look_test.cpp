// How the comparison page looks: the four texts drawn in the bold face, and the "相同" badge, a
// frame around its text centred on its row.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "gui/app/compare_mode.hpp"
#include "gui/compare_fixture.hpp"
#include "gui/glyph_check.hpp"
#include "gui/widgets/text.hpp"

namespace dovrelle::test {
namespace {

// The ink of a baked glyph: the sum of its coverage in the atlas.
[[nodiscard]] long ink(ImFontAtlas& atlas, const ImFontGlyph& glyph) {
    unsigned char* pixels = nullptr;
    int width = 0;
    int height = 0;
    atlas.GetTexDataAsAlpha8(&pixels, &width, &height);
    long sum = 0;
    for (int y = static_cast<int>(glyph.V0 * height); y < static_cast<int>(glyph.V1 * height); ++y) {
        for (int x = static_cast<int>(glyph.U0 * width); x < static_cast<int>(glyph.U1 * width); ++x) {
            sum += pixels[y * width + x];
        }
    }
    return sum;
}

TEST(BoldFace, BakesOnlyWhatBoldTextsAskForAndFallsBackToRegularWithoutIt) {
    const std::filesystem::path regular_file = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
    const std::filesystem::path bold_file = "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc";
    FontSet fonts = make_test_fonts();
    if (!fonts.has_bold()) {
        GTEST_SKIP() << "the CJK fonts are not installed";
    }
    fonts.add_text("核心属性", 15, FontWeight::bold);
    fonts.add_text("核心属性", 15);
    ImFontAtlas atlas;
    ASSERT_TRUE(fonts.build(atlas));
    const ImFont* bold = fonts.font(15, FontWeight::bold);
    const ImFont* regular = fonts.font(15);
    ASSERT_NE(bold, regular);
    // The bold file is the bold font's first choice; the regular fonts fill in behind it.
    EXPECT_EQ(static_cast<std::uintmax_t>(bold->ConfigData->FontDataSize),
              std::filesystem::file_size(bold_file));
    EXPECT_EQ(static_cast<std::uintmax_t>(regular->ConfigData->FontDataSize),
              std::filesystem::file_size(regular_file));
    const ImFontGlyph* bold_glyph = bold->FindGlyphNoFallback(u'核');
    const ImFontGlyph* regular_glyph = regular->FindGlyphNoFallback(u'核');
    ASSERT_TRUE(bold_glyph && regular_glyph);
    EXPECT_GT(ink(atlas, *bold_glyph), ink(atlas, *regular_glyph) * 5 / 4);
    // Only the characters asked for at the bold size.
    EXPECT_EQ(bold->FindGlyphNoFallback(u'同'), nullptr);

    // Without a bold face bold texts are drawn, and baked, in the regular font.
    std::vector<FontSource> sources;
    sources.push_back(*read_first_font({regular_file}, "cjk"));
    FontSet regular_only(std::move(sources));
    regular_only.add_text("核心属性", 15, FontWeight::bold);
    ImFontAtlas other;
    ASSERT_TRUE(regular_only.build(other));
    EXPECT_EQ(regular_only.font(15, FontWeight::bold), regular_only.font(15));
    EXPECT_NE(regular_only.font(15)->FindGlyphNoFallback(u'核'), nullptr);
}

// A pair whose title and editor differ and whose author is the same, so the author's row, the
// only same one, stands between two different rows.
class CompareLook : public ::testing::Test {
protected:
    void SetUp() override {
        const auto write = [&](std::string_view name, std::string_view title, std::string_view editor) {
            DocxParts parts;
            parts.core =
                core_xml("<dc:title>" + std::string(title) + "</dc:title><dc:creator>张三</dc:creator>" +
                         "<cp:lastModifiedBy>" + std::string(editor) + "</cp:lastModifiedBy>");
            docx_package(parts).write(dir_ / name);
            return dir_ / name;
        };
        enter_compare_mode(*gui_.app);
        open_through_dialog(gui_, write("l.docx", "甲", "李四"));
        open_through_dialog(gui_, write("r.docx", "乙", "王五"));
        gui_.frames(2);
        ASSERT_TRUE(gui_.app->compare_state->result);
    }

    TempDir dir_;
    GuiHarness gui_;
};

TEST_F(CompareLook, TheSummaryTheSectionTitlesAndTheBadgeAreTheOnlyBoldTexts) {
    std::multiset<std::string> bold;
    for (const DrawnText& drawn : gui_.record().texts) {
        if (drawn.weight == FontWeight::bold) {
            bold.insert(drawn.text);
            if (shared_test_fonts().has_bold()) {
                EXPECT_EQ(missing_glyphs(shared_test_fonts(), drawn), "") << drawn.text;
            }
        }
    }
    const std::multiset<std::string> expected{"共对比 3 项  其中 1 项相同  2 项不同  ",
                                              "元数据相似度: 33%",
                                              "核心属性",
                                              "核心属性",
                                              "应用属性",
                                              "应用属性",
                                              "自定义属性",
                                              "自定义属性",
                                              "相同",
                                              "相同"};
    EXPECT_EQ(bold, expected);
}

TEST_F(CompareLook, TheBadgeFramesItsTextAndIsCentredOnItsRow) {
    for (std::size_t side = 0; side < 2; ++side) {
        const std::optional<RecordedItem> title = gui_.record().find_item("Title", side);
        const std::optional<RecordedItem> author = gui_.record().find_item("Author", side);
        const std::optional<RecordedItem> editor = gui_.record().find_item("Last Modified By", side);
        const std::optional<RecordedItem> badge = gui_.record().find_item("相同", side);
        ASSERT_TRUE(title && author && editor && badge);
        // Inner margins 6 left and right and 2 top and bottom around the bold text of size 10.
        const ImVec2 label = text_size("相同", 10, FontWeight::bold);
        EXPECT_NEAR(badge->max.x - badge->min.x, label.x + 12.0F, 0.01F);
        EXPECT_NEAR(badge->max.y - badge->min.y, label.y + 4.0F, 0.01F);
        EXPECT_LT(badge->max.y - badge->min.y, author->max.y - author->min.y);
        // Centred on the value field's row, 8 points after the field.
        EXPECT_NEAR(badge->min.y + badge->max.y, author->min.y + author->max.y, 0.01F);
        EXPECT_NEAR(badge->min.x, author->max.x + 8.0F, 0.01F);
        // The row with the badge is as high as the rows without one.
        EXPECT_NEAR(editor->min.y - author->min.y, author->min.y - title->min.y, 0.01F);
    }
}

}  // namespace
}  // namespace dovrelle::test

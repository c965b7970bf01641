// The shared drawing helpers: shown texts, framed boxes, the item record and the font set.
#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_stdlib.h>

#include "gui/fonts/font_set.hpp"
#include "gui/harness.hpp"
#include "gui/header/header.hpp"
#include "gui/widgets/button.hpp"
#include "gui/widgets/frame.hpp"
#include "gui/widgets/frame_record.hpp"
#include "gui/widgets/text.hpp"
#include "support/temp_dir.hpp"
#include "support/zip_builder.hpp"

namespace dovrelle::test {
namespace {

TEST(DisplayableText, LeavesOutWhatTheSixteenBitAtlasCannotHold) {
    const struct {
        const char* label;
        const char* shown;
    } cases[] = {
        {"📁 打开文件", "打开文件"},                                // leading emoji and its blank
        {"⚙ Application Properties", "⚙ Application Properties"},  // BMP symbol stays
        {"🏷️ Core", "Core"},                                  // variation selector after a dropped emoji
        {"a 🎲 b", "a  b"},                                         // inner emoji: the blanks around it stay
        {"✓ ● ⚠ ← × …", "✓ ● ⚠ ← × …"},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(displayable_text(c.label), c.shown) << c.label;
    }
}

TEST(FileSize, UsesBytesKilobytesAndMegabytes) {
    EXPECT_EQ(format_file_size(0), "0 B");
    EXPECT_EQ(format_file_size(1023), "1023 B");
    EXPECT_EQ(format_file_size(1024), "1.0 KB");
    EXPECT_EQ(format_file_size(1048575), "1024.0 KB");
    EXPECT_EQ(format_file_size(1048576), "1.0 MB");
}

TEST(FontSet, AsksForARebuildOnlyForNewSizesAndNewCharacters) {
    FontSet fonts({});
    ImFontAtlas atlas;
    ASSERT_TRUE(fonts.needs_rebuild());
    ASSERT_TRUE(fonts.build(atlas));
    EXPECT_FALSE(fonts.needs_rebuild());
    EXPECT_NE(fonts.font(k_body_text_size), nullptr);

    fonts.add_text("Ready", k_body_text_size);  // ASCII is always baked
    EXPECT_FALSE(fonts.needs_rebuild());
    fonts.add_text("📁", k_body_text_size);  // above U+FFFF: cannot be baked, asks for nothing
    EXPECT_FALSE(fonts.needs_rebuild());
    fonts.add_text("已就绪", k_body_text_size);
    EXPECT_TRUE(fonts.needs_rebuild());
    ASSERT_TRUE(fonts.build(atlas));
    fonts.add_text("已就绪", k_body_text_size);
    EXPECT_FALSE(fonts.needs_rebuild());

    fonts.add_text("x", 28);
    EXPECT_TRUE(fonts.needs_rebuild());
    ASSERT_TRUE(fonts.build(atlas));
    EXPECT_NE(fonts.font(28), fonts.font(k_body_text_size));
    EXPECT_EQ(fonts.font(27), fonts.font(28));  // nearest baked size while one is pending
}

TEST(FontSet, ReadsTheFirstReadableCandidate) {
    TempDir dir;
    write_file(dir / "second.ttf", "font bytes");
    const auto found = read_first_font({dir / "missing.ttf", dir.path(), dir / "second.ttf"}, "cjk");
    ASSERT_TRUE(found);
    EXPECT_EQ(found->name, "cjk");
    EXPECT_EQ(found->path, dir / "second.ttf");
    EXPECT_EQ(std::string(found->bytes.begin(), found->bytes.end()), "font bytes");
    EXPECT_FALSE(read_first_font({dir / "missing.ttf"}, "cjk"));
}

// Widgets drawn in the harness's plain window instead of the application.
class WidgetFrame : public ::testing::Test {
protected:
    template <class Body>
    void draw(Body&& body) {
        gui_.draw_instead([&](Platform&) { body(); });
        gui_.frame();
    }
    const FrameRecord& record() { return gui_.record(); }

    GuiHarness gui_;
};

TEST_F(WidgetFrame, FrameBoxEnclosesItsContentWithTheMargins) {
    ImVec2 content_min;
    ImVec2 content_max;
    ImVec2 box_min;
    ImVec2 box_max;
    draw([&] {
        FrameStyle style;
        style.margins = Margins{24, 12, 16, 8};
        style.fill = palette::k_panel_fill;
        style.stroke_width = 1;
        style.rounding = 6;
        {
            FrameScope frame(style);
            ImGui::Dummy(ImVec2(100, 30));
            content_min = ImGui::GetItemRectMin();
            content_max = ImGui::GetItemRectMax();
        }
        box_min = ImGui::GetItemRectMin();
        box_max = ImGui::GetItemRectMax();
    });
    EXPECT_FLOAT_EQ(content_min.x - box_min.x, 24.0F);
    EXPECT_FLOAT_EQ(content_min.y - box_min.y, 16.0F);
    EXPECT_FLOAT_EQ(box_max.x - content_max.x, 12.0F);
    EXPECT_FLOAT_EQ(box_max.y - content_max.y, 8.0F);
}

TEST_F(WidgetFrame, ButtonHonoursItsMinimumSizeAndRecordsItselfAndItsLabel) {
    draw([&] {
        (void)filled_button("📁 打开文件", palette::k_accent_blue, ImVec2(120, 36));
        (void)filled_button("off", palette::k_red, ImVec2(10, 10), false);
    });
    const auto item = record().find_item("📁 打开文件");
    ASSERT_TRUE(item);
    EXPECT_GE(item->max.x - item->min.x, 120.0F);
    EXPECT_GE(item->max.y - item->min.y, 36.0F);
    EXPECT_TRUE(item->enabled);
    EXPECT_FALSE(record().find_item("off")->enabled);
    const auto label = record().text_starting_with("📁");
    ASSERT_TRUE(label);
    EXPECT_EQ(label->size, 14.0F);
    EXPECT_EQ(label->colour, palette::k_white);
    EXPECT_FALSE(record().find_item("📁 打开文件", 1));
}

}  // namespace
}  // namespace dovrelle::test

namespace dovrelle::test {
namespace {

TEST(GuiHarnessInput, ClickFocusesATextEditAndTypedTextReachesItsBuffer) {
    GuiHarness gui;
    std::string buffer = "ab";
    int clicks = 0;
    gui.draw_instead([&](Platform&) {
        ImGui::InputText("##value", &buffer);
        record_item("value");
        if (filled_button("count", palette::k_accent_blue, ImVec2(80, 30))) {
            ++clicks;
        }
    });
    gui.frame();
    ASSERT_TRUE(gui.click("value"));
    gui.press_key(ImGuiKey_End);
    gui.type_text("c中");
    EXPECT_EQ(buffer, "abc中");
    ASSERT_TRUE(gui.click("count"));
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(gui.click("absent"));
}

}  // namespace
}  // namespace dovrelle::test

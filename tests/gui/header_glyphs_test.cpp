// Every character of every UI text the window draws has a real glyph in the atlas: the symbols
// above U+FFFF through their Private Use Area glyphs, nothing as ImGui's fallback.
#include <gtest/gtest.h>

#include "core/text.hpp"
#include "gui/fonts/font_set.hpp"
#include "gui/glyph_check.hpp"
#include "gui/harness.hpp"
#include "gui/widgets/text.hpp"
#include "support/docx_builder.hpp"
#include "support/temp_dir.hpp"

namespace dovrelle::test {
namespace {

void expect_every_glyph(GuiHarness& gui) {
    const FontSet& fonts = shared_test_fonts();
    ASSERT_FALSE(gui.record().texts.empty());
    for (const DrawnText& drawn : gui.record().texts) {
        EXPECT_EQ(missing_glyphs(fonts, drawn), "") << drawn.text << " at " << drawn.size;
    }
}

class HeaderGlyphs : public ::testing::Test {
protected:
    void SetUp() override {
        if (!shared_test_fonts().has_sources()) {
            GTEST_SKIP() << "the CJK, text and symbol fonts are not installed";
        }
    }
};

TEST_F(HeaderGlyphs, WelcomeWindowDrawsEveryCharacterItUses) {
    GuiHarness gui;
    gui.frames(2);
    ASSERT_TRUE(gui.drew("📁 打开文件"));
    expect_every_glyph(gui);
}

TEST_F(HeaderGlyphs, TheInterfacesSymbolsAndALoadedDocumentsEmojiRender) {
    GuiHarness gui;
    gui.draw_instead([](Platform&) {
        for (const char* symbol :
             {"📁", "💾", "🗑", "🎲", "📤", "🔄", "🔍", "🏷", "⚙", "🔧", "📄", "📋",
              "🔒", "📊", "⚡",    "🔥", "🎯", "✓", "●", "⚠",    "←", "×", "…", "🏷️ Core"}) {
            text(symbol, 14, palette::k_white);
        }
    });
    gui.frames(2);
    expect_every_glyph(gui);
    // Above U+FFFF each becomes one Private Use Area character; the variation selector goes.
    const FontSet& fonts = shared_test_fonts();
    const std::vector<char32_t> shown = utf8_to_scalars(atlas_text("🏷️ Core", &fonts));
    ASSERT_EQ(shown.size(), 6U);
    EXPECT_GE(shown[0], k_first_stand_in);
    EXPECT_LE(shown[0], k_last_stand_in);
    // A text holding that code point as itself does not show 🏷 in its place.
    std::string own_code_point;
    append_utf8(own_code_point, shown[0]);
    EXPECT_EQ(atlas_text(own_code_point, &fonts), "\xEF\xBF\xBD");

    // A document's own characters are asked for when it loads, at the text sizes.
    TempDir dir;
    const auto path = dir / "emoji.docx";
    DocxParts parts;
    parts.core = core_xml("<dc:title>计划 🚀 𠀀</dc:title>");
    docx_package(parts).write(path);
    GuiHarness loaded;
    loaded.platform.open_answers.push_back(path);
    loaded.app->open_file_requested = true;
    loaded.frames(2);
    ASSERT_TRUE(loaded.app->document);
    EXPECT_NE(loaded.requested_glyphs.find("🚀"), std::string::npos);
}

}  // namespace
}  // namespace dovrelle::test

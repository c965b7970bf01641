// A document's own characters in the font atlas: baked only at the document text sizes, within a
// budget and the renderer's texture limit. Past the budget they are drawn as the fallback glyph
// and ask for no rebuild, while the interface's texts keep every glyph, so a document with tens
// of thousands of distinct characters can neither blank nor freeze the window.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <utility>

#include "core/text.hpp"
#include "gui/fonts/font_set.hpp"
#include "gui/glyph_check.hpp"
#include "gui/harness.hpp"
#include "support/docx_builder.hpp"
#include "support/temp_dir.hpp"

namespace dovrelle::test {
namespace {

// The number of distinct characters of the hostile document: about 114 KB of property text.
constexpr std::size_t k_hostile_characters = 38000;

// Distinct CJK and Hangul characters in code-point order: extension A, the unified block, then
// the Hangul syllables.
[[nodiscard]] std::vector<char32_t> distinct_characters(std::size_t count) {
    constexpr std::array<std::pair<char32_t, char32_t>, 3> k_blocks{{
        {0x3400, 0x4DBF},
        {0x4E00, 0x9FFF},
        {0xAC00, 0xD7A3},
    }};
    std::vector<char32_t> out;
    for (const auto& [first, last] : k_blocks) {
        for (char32_t c = first; c <= last && out.size() < count; ++c) {
            out.push_back(c);
        }
    }
    return out;
}

[[nodiscard]] std::string utf8_of(const std::vector<char32_t>& chars) {
    std::string out;
    for (char32_t c : chars) {
        append_utf8(out, c);
    }
    return out;
}

// True when the font of the size holds a glyph of its own for the character.
[[nodiscard]] bool baked(const FontSet& fonts, int size, char32_t c) {
    const ImFont* font = fonts.font(static_cast<float>(size));
    return font != nullptr && font->FindGlyphNoFallback(static_cast<ImWchar>(c)) != nullptr;
}

class FontBudget : public ::testing::Test {
protected:
    void SetUp() override {
        if (!fonts_.has_sources()) {
            GTEST_SKIP() << "the CJK, text and symbol fonts are not installed";
        }
    }

    FontSet fonts_ = make_test_fonts();
    ImFontAtlas atlas_;
};

TEST_F(FontBudget, AHostileDocumentBakesAtTheDocumentSizesWithinTheBudgetOnly) {
    fonts_.add_text("Dovrelle", 20);  // a size only the interface draws in
    const std::vector<char32_t> chars = distinct_characters(k_hostile_characters);
    ASSERT_EQ(chars.size(), k_hostile_characters);
    fonts_.load_document_texts(utf8_of(chars));
    ASSERT_TRUE(fonts_.build(atlas_));
    EXPECT_LE(atlas_.TexWidth, 4096);
    EXPECT_LE(atlas_.TexHeight, 4096);

    for (const int size : k_document_text_sizes) {
        EXPECT_TRUE(baked(fonts_, size, chars.front())) << size;
        EXPECT_TRUE(baked(fonts_, size, chars[k_document_character_budget - 1])) << size;
        EXPECT_FALSE(baked(fonts_, size, chars[k_document_character_budget])) << size;
        EXPECT_FALSE(baked(fonts_, size, chars.back())) << size;
    }
    EXPECT_FALSE(baked(fonts_, 20, chars.front()));
    // Past the budget a character is drawn as the fallback glyph.
    const ImFont* body = fonts_.font(k_body_text_size);
    EXPECT_EQ(body->FindGlyph(static_cast<ImWchar>(chars.back()))->Codepoint, 0xFFFD);

    // Drawing the document's texts, as every frame does, asks for nothing more.
    fonts_.add_document_text(utf8_of(chars), k_body_text_size);
    fonts_.add_document_text(utf8_of(chars), 13);
    EXPECT_FALSE(fonts_.needs_rebuild());

    // An interface text still gets a character the document was refused.
    std::string label = "已加载 ";
    append_utf8(label, chars.back());
    fonts_.add_text(label, 13);
    ASSERT_TRUE(fonts_.needs_rebuild());
    ASSERT_TRUE(fonts_.build(atlas_));
    EXPECT_TRUE(baked(fonts_, 13, chars.back()));
    EXPECT_FALSE(baked(fonts_, k_body_text_size, chars.back()));
}

TEST_F(FontBudget, TheAtlasStaysWithinTheRenderersTextureLimit) {
    const std::vector<char32_t> chars = distinct_characters(k_document_character_budget);
    // Without a limit the whole budget is baked, into an atlas larger than the limits below.
    fonts_.load_document_texts(utf8_of(chars));
    ASSERT_TRUE(fonts_.build(atlas_));
    ASSERT_GT(std::max(atlas_.TexWidth, atlas_.TexHeight), 1024);
    ASSERT_TRUE(baked(fonts_, k_body_text_size, chars.back()));
    for (const int limit : {1024, 512}) {
        FontSet fonts = make_test_fonts();
        fonts.set_texture_limit(limit);
        fonts.add_text("Dovrelle -Kestrune v0.4.3", 20);
        fonts.load_document_texts(utf8_of(chars));
        ImFontAtlas atlas;
        ASSERT_TRUE(fonts.build(atlas));
        EXPECT_LE(atlas.TexWidth, limit);
        EXPECT_LE(atlas.TexHeight, limit);
        // The document gives up its later characters; the interface keeps its own.
        EXPECT_TRUE(baked(fonts, k_body_text_size, chars.front())) << limit;
        EXPECT_FALSE(baked(fonts, k_body_text_size, chars.back())) << limit;
        EXPECT_TRUE(baked(fonts, 20, U'K')) << limit;
        // What was given up stays given up: drawing it asks for no rebuild.
        fonts.add_document_text(utf8_of(chars), k_body_text_size);
        EXPECT_FALSE(fonts.needs_rebuild()) << limit;
    }
}

TEST_F(FontBudget, ALaterDocumentTakesTheRoomOfEarlierOnesOnlyWhenItDoesNotFit) {
    const std::vector<char32_t> chars = distinct_characters(k_document_character_budget + 200);
    const std::vector<char32_t> first(chars.begin(), chars.begin() + 100);
    const std::vector<char32_t> second(chars.begin() + 100, chars.begin() + 300);
    fonts_.load_document_texts(utf8_of(first));
    fonts_.load_document_texts(utf8_of(second));
    ASSERT_TRUE(fonts_.build(atlas_));
    EXPECT_TRUE(baked(fonts_, k_body_text_size, first.front()));
    EXPECT_TRUE(baked(fonts_, k_body_text_size, second.back()));

    // A document that does not fit beside them: the earlier ones make room for it.
    const std::vector<char32_t> large(chars.begin() + 200, chars.end());
    fonts_.load_document_texts(utf8_of(large));
    ASSERT_TRUE(fonts_.needs_rebuild());
    ASSERT_TRUE(fonts_.build(atlas_));
    EXPECT_FALSE(baked(fonts_, k_body_text_size, first.front()));
    EXPECT_TRUE(baked(fonts_, k_body_text_size, large.front()));
    EXPECT_TRUE(baked(fonts_, k_body_text_size, large[k_document_character_budget - 1]));
}

TEST_F(FontBudget, TheEditorDrawsAHostileDocumentWithEveryInterfaceGlyphAndNoRebuildLoop) {
    const std::vector<char32_t> chars = distinct_characters(k_hostile_characters);
    const std::string hostile = utf8_of(chars);
    TempDir dir;
    DocxParts parts;
    parts.core = core_xml("<dc:title>" + hostile + "</dc:title><dc:creator>" + hostile + "</dc:creator>");
    docx_package(parts).write(dir / "hostile.docx");

    GuiHarness gui(fonts_);
    gui.frames(2);
    gui.platform.open_answers.emplace_back(dir / "hostile.docx");
    gui.app->open_file_requested = true;
    gui.frames(2);
    ASSERT_TRUE(gui.app->document);
    ASSERT_TRUE(gui.app->document->core.title);
    ASSERT_EQ(gui.app->document->core.title->size(), hostile.size());
    EXPECT_FALSE(fonts_.needs_rebuild());
    const ImFontAtlas* atlas = ImGui::GetIO().Fonts;
    EXPECT_LE(atlas->TexWidth, 4096);
    EXPECT_LE(atlas->TexHeight, 4096);
    EXPECT_TRUE(baked(fonts_, k_body_text_size, chars.front()));
    EXPECT_FALSE(baked(fonts_, k_body_text_size, chars.back()));
    // Every text of the interface in the frame has its glyphs; the document's values are the
    // only texts allowed the fallback.
    std::size_t checked = 0;
    for (const DrawnText& drawn : gui.record().texts) {
        if (drawn.text.find(hostile.substr(0, 30)) != std::string::npos) {
            continue;
        }
        EXPECT_EQ(missing_glyphs(fonts_, drawn), "") << drawn.text << " at " << drawn.size;
        ++checked;
    }
    EXPECT_GT(checked, 10U);
}

}  // namespace
}  // namespace dovrelle::test

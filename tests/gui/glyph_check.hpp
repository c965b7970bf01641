// Whether the atlas draws a recorded text with real glyphs.
#pragma once

#include <string>

#include "core/text.hpp"
#include "gui/fonts/font_set.hpp"
#include "gui/widgets/frame_record.hpp"

namespace dovrelle::test {

// The characters of a drawn text that the atlas would draw as its fallback glyph, in the font of
// the text's size and weight; "(characters left out)" when the shown text lost some.
[[nodiscard]] inline std::string missing_glyphs(const FontSet& fonts, const DrawnText& drawn) {
    const ImFont* font = fonts.font(drawn.size, drawn.weight);
    std::string missing;
    // A character left out of the shown text is as missing as one drawn as the fallback.
    std::size_t wanted = 0;
    for (char32_t c : utf8_to_scalars(drawn.text)) {
        wanted += (c == 0xFE0E || c == 0xFE0F) ? 0 : 1;
    }
    const std::vector<char32_t> shown = utf8_to_scalars(atlas_text(drawn.text, &fonts));
    if (shown.size() != wanted) {
        missing = "(characters left out)";
    }
    for (char32_t c : shown) {
        const ImFontGlyph* glyph =
            font != nullptr ? font->FindGlyphNoFallback(static_cast<ImWchar>(c)) : nullptr;
        if (glyph == nullptr || (c != U' ' && glyph->Visible == 0)) {
            append_utf8(missing, c);
        }
    }
    return missing;
}

}  // namespace dovrelle::test

// Rasterising single glyphs with FreeType, for the characters ImGui's 16-bit atlas cannot bake
// itself (those above U+FFFF, such as the emoji of the interface's labels).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace dovrelle {

// One glyph as an 8-bit coverage bitmap with its placement relative to the pen and baseline.
struct RasterGlyph {
    int width = 0;                       // bitmap columns
    int height = 0;                      // bitmap rows
    int left = 0;                        // pen to the bitmap's left edge, pixels
    int top = 0;                         // baseline up to the bitmap's top edge, pixels
    float advance = 0;                   // pen advance, pixels
    std::vector<std::uint8_t> coverage;  // width*height, rows top to bottom
};

// The font files of the set, opened in FreeType, in priority order.
class GlyphRasteriser {
public:
    // Opens every font (face 0 of a collection); a font FreeType cannot read is left out.
    explicit GlyphRasteriser(const std::vector<std::span<const std::uint8_t>>& fonts);
    ~GlyphRasteriser();
    GlyphRasteriser(const GlyphRasteriser&) = delete;
    GlyphRasteriser& operator=(const GlyphRasteriser&) = delete;

    // True when one of the fonts has a glyph for the character.
    [[nodiscard]] bool holds(char32_t c) const;
    // The glyph of the first font that holds the character, scaled as ImGui scales a font of this
    // pixel size (ascender minus descender = pixels); nothing when no font holds it.
    [[nodiscard]] std::optional<RasterGlyph> render(char32_t c, float pixels) const;

private:
    struct Faces;
    std::unique_ptr<Faces> faces_;
};

}  // namespace dovrelle

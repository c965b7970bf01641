#include "gui/fonts/glyph_rasteriser.hpp"

#include <ft2build.h>

#include <cmath>
#include FT_FREETYPE_H

namespace dovrelle {

// FreeType's handles: the library and one face per readable font, released in reverse order.
struct GlyphRasteriser::Faces {
    FT_Library library = nullptr;
    std::vector<FT_Face> faces;

    ~Faces() {
        for (FT_Face face : faces) {
            FT_Done_Face(face);
        }
        if (library != nullptr) {
            FT_Done_FreeType(library);
        }
    }
};

GlyphRasteriser::GlyphRasteriser(const std::vector<std::span<const std::uint8_t>>& fonts)
    : faces_(std::make_unique<Faces>()) {
    if (FT_Init_FreeType(&faces_->library) != 0) {
        faces_->library = nullptr;
        return;
    }
    for (const auto& bytes : fonts) {
        FT_Face face = nullptr;
        // The bytes belong to the font set and outlive the rasteriser, as FreeType requires.
        if (FT_New_Memory_Face(faces_->library, bytes.data(), static_cast<FT_Long>(bytes.size()), 0, &face) ==
            0) {
            faces_->faces.push_back(face);
        }
    }
}

GlyphRasteriser::~GlyphRasteriser() = default;

bool GlyphRasteriser::holds(char32_t c) const {
    for (FT_Face face : faces_->faces) {
        if (FT_Get_Char_Index(face, c) != 0) {
            return true;
        }
    }
    return false;
}

std::optional<RasterGlyph> GlyphRasteriser::render(char32_t c, float pixels) const {
    for (FT_Face face : faces_->faces) {
        const FT_UInt index = FT_Get_Char_Index(face, c);
        if (index == 0) {
            continue;
        }
        // stb_truetype, ImGui's own rasteriser, maps the pixel size onto ascender - descender;
        // the same scale keeps these glyphs as large as their neighbours baked by ImGui.
        FT_Size_RequestRec request{};
        request.type = FT_SIZE_REQUEST_TYPE_REAL_DIM;
        request.height = static_cast<FT_Long>(std::lround(pixels * 64.0F));
        if (FT_Request_Size(face, &request) != 0 ||
            FT_Load_Glyph(face, index, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT) != 0) {
            return std::nullopt;
        }
        const FT_GlyphSlot slot = face->glyph;
        const FT_Bitmap& bitmap = slot->bitmap;
        if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY && bitmap.rows > 0) {
            return std::nullopt;
        }
        RasterGlyph glyph;
        glyph.width = static_cast<int>(bitmap.width);
        glyph.height = static_cast<int>(bitmap.rows);
        glyph.left = slot->bitmap_left;
        glyph.top = slot->bitmap_top;
        glyph.advance = static_cast<float>(slot->advance.x) / 64.0F;
        glyph.coverage.resize(static_cast<std::size_t>(glyph.width) * static_cast<std::size_t>(glyph.height));
        for (int row = 0; row < glyph.height; ++row) {
            const unsigned char* src = bitmap.buffer + static_cast<std::ptrdiff_t>(row) * bitmap.pitch;
            for (int col = 0; col < glyph.width; ++col) {
                glyph.coverage[static_cast<std::size_t>(row) * static_cast<std::size_t>(glyph.width) +
                               static_cast<std::size_t>(col)] = src[col];
            }
        }
        return glyph;
    }
    return std::nullopt;
}

}  // namespace dovrelle

// The sized fonts of the window: ImGui 1.86 bakes glyphs up front, so the set bakes the characters
// the frames have asked for, at the sizes they asked for, and is rebuilt between frames when a
// frame asked for more.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <imgui.h>

#include "gui/fonts/glyph_rasteriser.hpp"

namespace dovrelle {

// One font file read whole, in the order fonts are tried for a character.
struct FontSource {
    std::string name;                 // e.g. "cjk"
    std::vector<std::uint8_t> bytes;  // the file's bytes
};

// The first file of the list that reads whole, or nothing; unreadable files are skipped silently.
[[nodiscard]] std::optional<FontSource> read_first_font(const std::vector<std::filesystem::path>& candidates,
                                                        std::string name);

// The body text size of the interface (points), used where a Part says "default text size".
inline constexpr float k_body_text_size = 14.0F;

// The Private Use Area that holds the baked characters above U+FFFF.
inline constexpr ImWchar k_first_atlas_code = 0xE000;
inline constexpr ImWchar k_last_atlas_code = 0xF8FF;

// Fonts baked at the requested sizes with the requested characters.
class FontSet {
public:
    // sources in priority order (the CJK font first); an empty list bakes ImGui's default font.
    explicit FontSet(std::vector<FontSource> sources);

    // Notes the characters of a text at a size; new ones make needs_rebuild true.
    void add_text(std::string_view text, float size);
    // Notes the characters of a text at the body size and at every text size (up to 20) baked so far.
    void add_text_all_sizes(std::string_view text);
    // True when a frame asked for a size or a character that the atlas lacks.
    [[nodiscard]] bool needs_rebuild() const { return pending_; }
    // Clears and rebakes the atlas (between frames only); the renderer must re-upload its texture.
    // The body size becomes the atlas's first font and, when the current ImGui context uses this
    // atlas, its default font.
    [[nodiscard]] bool build(ImFontAtlas& atlas);
    // The font baked for a size, the nearest baked one while it is pending, or nullptr before build.
    [[nodiscard]] ImFont* font(float size) const;
    // True when at least one font file is in use.
    [[nodiscard]] bool has_sources() const { return !sources_.empty(); }
    // The text as the atlas draws it: a character above U+FFFF that a font holds becomes the
    // Private Use Area code point it is baked under, one not (yet) baked is left out, and
    // variation selectors, which no font draws, are dropped.
    [[nodiscard]] std::string atlas_text(std::string_view text) const;
    // The Private Use Area code point of a character above U+FFFF, once one is given to it.
    [[nodiscard]] std::optional<ImWchar> atlas_code(char32_t c) const;

private:
    // The sizes in the order they are added to the atlas: the body size first.
    [[nodiscard]] std::vector<int> bake_order() const;
    // Sets the current context's default font to the body font when that context uses the atlas.
    void make_body_font_default(const ImFontAtlas& atlas) const;
    // Notes a character above U+FFFF: gives it a Private Use Area code point when a font holds it.
    [[nodiscard]] bool note_supplementary(char32_t c);
    // Bakes the supplementary characters of one size as custom glyphs of its font.
    void add_supplementary_glyphs(ImFontAtlas& atlas, ImFont* font, int size, const std::set<char32_t>& chars);
    // Writes the pixels of the custom glyphs into the built atlas and puts them on the baseline.
    void finish_supplementary_glyphs(ImFontAtlas& atlas);

    // A custom glyph waiting for its pixels after the atlas is built.
    struct PendingGlyph {
        int rect = 0;        // custom rectangle index in the atlas
        ImFont* font = nullptr;
        ImWchar code = 0;    // Private Use Area code point
        RasterGlyph glyph;
    };

    std::vector<FontSource> sources_;
    std::unique_ptr<GlyphRasteriser> rasteriser_;  // present when sources_ is not empty
    std::map<char32_t, ImWchar> atlas_codes_;      // supplementary character → its code point
    std::set<char32_t> unheld_;                    // supplementary characters no font holds
    ImWchar next_code_ = k_first_atlas_code;
    std::vector<PendingGlyph> pending_glyphs_;
    std::map<int, std::set<char32_t>> wanted_;  // size → characters
    std::map<int, ImFont*> baked_;              // size → font of the current atlas
    std::map<int, std::vector<ImWchar>> ranges_;  // kept alive while the atlas builds
    bool pending_ = true;
};

}  // namespace dovrelle

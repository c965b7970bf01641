// The sized fonts of the window: ImGui 1.86 bakes glyphs up front, so the set bakes the characters
// the frames have asked for, at the sizes and weights they asked for, and is rebuilt between
// frames when a frame asked for more. A document's own characters are baked only at the sizes
// document text is drawn in and only up to a budget, so no document can grow the atlas beyond
// what the renderer takes or what a rebuild can rasterise between two frames.
#pragma once

#include <imgui.h>

#include <array>
#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "gui/fonts/font_source.hpp"
#include "gui/fonts/font_weight.hpp"
#include "gui/fonts/glyph_rasteriser.hpp"
#include "gui/fonts/stand_in_table.hpp"

namespace dovrelle {

// The body text size of the interface (points), used where a Part says "default text size".
inline constexpr float k_body_text_size = 14.0F;

// The sizes the editor and the comparison page draw document text in: property names at 13,
// values at 14. A document's characters are baked at these sizes as soon as it loads.
inline constexpr std::array<int, 2> k_document_text_sizes{13, 14};

// How many distinct characters of documents (beyond ASCII and Latin-1) the atlas holds; the
// characters past it are drawn as the fallback glyph. Enough for the property texts of any real
// document; a rebuild with all of them takes a fraction of a second.
inline constexpr std::size_t k_document_character_budget = 4096;

// Fonts baked at the requested sizes and weights with the requested characters.
class FontSet {
public:
    // sources in priority order (the CJK font first); an empty list bakes ImGui's default font.
    // bold is the bold face of the first source's family; without it bold texts are drawn regular.
    explicit FontSet(std::vector<FontSource> sources, std::optional<FontSource> bold = std::nullopt);

    // Notes the characters of an interface text at a size and weight; new ones make needs_rebuild true.
    void add_text(std::string_view text, float size, FontWeight weight = FontWeight::regular);
    // Notes the characters of a document's own text (a property name or value, typed text) drawn
    // at a size: they are baked at every document text size while the budget lasts; the rest are
    // refused and drawn as the fallback glyph without a rebuild.
    void add_document_text(std::string_view text, float size);
    // The texts of the documents now loaded, noted at the document text sizes before they are
    // drawn. When they do not fit beside the document characters noted so far, those make room:
    // they belong to documents shown earlier.
    void load_document_texts(std::string_view texts);
    // The largest texture side the renderer takes (GL_MAX_TEXTURE_SIZE); 0 for no limit. A build
    // whose atlas would be larger gives up document characters until it fits.
    void set_texture_limit(int pixels) { texture_limit_ = pixels; }
    // True when a frame asked for a size or a character that the atlas lacks.
    [[nodiscard]] bool needs_rebuild() const { return pending_; }
    // Clears and rebakes the atlas (between frames only); the renderer must re-upload its texture.
    // The body size becomes the atlas's first font and, when the current ImGui context uses this
    // atlas, its default font.
    [[nodiscard]] bool build(ImFontAtlas& atlas);
    // The font baked for a size and weight, the nearest baked size of that weight while it is
    // pending, the regular one when no bold face is in use, or nullptr before build.
    [[nodiscard]] ImFont* font(float size, FontWeight weight = FontWeight::regular) const;
    // True when at least one font file is in use.
    [[nodiscard]] bool has_sources() const { return !sources_.empty(); }
    // True when a bold face is in use.
    [[nodiscard]] bool has_bold() const { return bold_.has_value(); }
    // The code point a character above U+FFFF is baked under (its stand-in), once a font holds it.
    [[nodiscard]] std::optional<ImWchar> atlas_code(char32_t c) const;
    // The stand-ins of the characters 16-bit texts cannot hold; the atlas bakes their glyphs
    // under them, so a text edit holding stand-ins shows the real characters.
    [[nodiscard]] StandInTable& stand_ins() { return stand_ins_; }

private:
    friend std::string atlas_text(std::string_view text, const FontSet* fonts);

    // A baked font: its weight and its size in whole points.
    struct Face {
        FontWeight weight = FontWeight::regular;
        int size = 0;
        auto operator<=>(const Face&) const = default;
    };

    // A custom glyph waiting for its pixels after the atlas is built.
    struct PendingGlyph {
        int rect = 0;  // custom rectangle index in the atlas
        ImFont* font = nullptr;
        ImWchar code = 0;  // Private Use Area code point
        RasterGlyph glyph;
    };

    // The regular face at the body text size.
    [[nodiscard]] static Face body_face();
    // The faces in the order they are added to the atlas: the regular body size first.
    [[nodiscard]] std::vector<Face> bake_order() const;
    // Everything a face bakes: what was asked for at it, and the document characters at a
    // document text size.
    [[nodiscard]] std::set<char32_t> face_characters(const Face& face) const;
    // Clears the atlas and bakes every face into it; false when a font cannot be parsed.
    [[nodiscard]] bool bake(ImFontAtlas& atlas);
    // Adds one face's fonts (the bold face first for bold, then the regular sources) to the atlas.
    [[nodiscard]] ImFont* add_face(ImFontAtlas& atlas, const Face& face, const ImWchar* ranges);
    // True when the built atlas fits within the texture limit.
    [[nodiscard]] bool fits(const ImFontAtlas& atlas) const;
    // Gives up the later half of the document characters (they become refused); false when there
    // were none left to give up.
    [[nodiscard]] bool halve_document_characters();
    // Replaces the fonts by ImGui's own after a font file failed to parse.
    [[nodiscard]] bool build_default_fonts(ImFontAtlas& atlas);
    // Sets the current context's default font to the body font when that context uses the atlas.
    void make_body_font_default(const ImFontAtlas& atlas) const;
    // Notes one character of a document text within the budget.
    void note_document_character(char32_t c);
    // Notes a character above U+FFFF: gives it a stand-in and bakes it when a font holds it.
    [[nodiscard]] bool note_supplementary(char32_t c);
    // True for a character ImGui's atlas bakes from the font files: not one above U+FFFF and not
    // a code point that stands in for another character.
    [[nodiscard]] bool bakeable(char32_t c) const;
    // Bakes the supplementary characters of one face as custom glyphs of its font.
    void add_supplementary_glyphs(ImFontAtlas& atlas, ImFont* font, int size,
                                  const std::set<char32_t>& chars);
    // Writes the pixels of the custom glyphs into the built atlas and puts them on the baseline.
    void finish_supplementary_glyphs(ImFontAtlas& atlas);

    std::vector<FontSource> sources_;
    std::optional<FontSource> bold_;
    std::unique_ptr<GlyphRasteriser> rasteriser_;  // present when sources_ is not empty
    StandInTable stand_ins_;                       // outlives every rebuild: edits hold them
    std::set<char32_t> held_;                      // supplementary characters a font holds
    std::set<char32_t> unheld_;                    // supplementary characters no font holds
    std::vector<PendingGlyph> pending_glyphs_;
    std::map<Face, std::set<char32_t>> wanted_;  // face → characters asked for at it
    std::set<int> document_sizes_;               // sizes that bake the document characters
    std::set<char32_t> document_chars_;          // document characters within the budget
    std::vector<char32_t> document_order_;       // the same, in the order they were noted
    std::set<char32_t> refused_;                 // document characters past the budget
    std::size_t document_budget_ = k_document_character_budget;
    int texture_limit_ = 0;
    std::map<Face, ImFont*> baked_;                // face → font of the current atlas
    std::map<Face, std::vector<ImWchar>> ranges_;  // kept alive while the atlas builds
    bool pending_ = true;
};

// The text as the atlas of the font set draws it: a character above U+FFFF that a font holds
// becomes the stand-in it is baked under, one not (yet) baked is left out, one past the document
// budget and a code point whose slot holds another character's glyph become the fallback glyph,
// and variation selectors, which no font draws, are dropped; a symbol left out at the start takes
// its separating blank with it. Without a font set (ImGui's own font) every character above
// U+FFFF is left out.
[[nodiscard]] std::string atlas_text(std::string_view text, const FontSet* fonts);

}  // namespace dovrelle

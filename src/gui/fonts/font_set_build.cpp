// [SECTION] Building the atlas: faces, ranges, the texture limit
// [SECTION] Characters above U+FFFF as custom glyphs
#include <algorithm>
#include <cmath>

#include "gui/fonts/font_set.hpp"

namespace dovrelle {

namespace {

// ImGui picks an atlas width of at most this by itself and grows the height as it needs.
constexpr int k_imgui_widest_atlas = 4096;

}  // namespace

// [SECTION] Building the atlas: faces, ranges, the texture limit

std::vector<FontSet::Face> FontSet::bake_order() const {
    // The regular body size first: a context sharing the atlas whose default font was never set
    // uses the atlas's first font.
    const Face body = body_face();
    std::set<Face> faces{body};
    for (const auto& [face, chars] : wanted_) {
        if (face.weight == FontWeight::regular || bold_) {
            faces.insert(face);
        }
    }
    for (const int size : document_sizes_) {
        faces.insert(Face{FontWeight::regular, size});
    }
    std::vector<Face> order{body};
    for (const Face& face : faces) {
        if (face != body) {
            order.push_back(face);
        }
    }
    return order;
}

std::set<char32_t> FontSet::face_characters(const Face& face) const {
    std::set<char32_t> chars;
    if (auto it = wanted_.find(face); it != wanted_.end()) {
        chars = it->second;
    }
    chars.insert(U' ');
    chars.insert(0xFFFD);
    if (face.weight == FontWeight::regular && document_sizes_.contains(face.size)) {
        chars.insert(document_chars_.begin(), document_chars_.end());
    }
    return chars;
}

ImFont* FontSet::add_face(ImFontAtlas& atlas, const Face& face, const ImWchar* ranges) {
    const auto pixels = static_cast<float>(face.size);
    if (sources_.empty()) {
        ImFontConfig config;
        config.SizePixels = pixels;
        return atlas.AddFontDefault(&config);
    }
    // A bold face draws what it holds; the regular fonts behind it fill in what it lacks.
    std::vector<FontSource*> chain;
    if (face.weight == FontWeight::bold && bold_) {
        chain.push_back(&*bold_);
    }
    for (FontSource& source : sources_) {
        chain.push_back(&source);
    }
    ImFont* font = nullptr;
    for (FontSource* source : chain) {
        ImFontConfig config;
        // ImGui copies font data it does not own, once per size and font: tens of megabytes of
        // CJK font per size on every rebuild. Handed over as owned it is not copied; the flag is
        // taken back at once so ImGui never frees our bytes.
        config.FontDataOwnedByAtlas = true;
        config.MergeMode = font != nullptr;
        ImFont* added = atlas.AddFontFromMemoryTTF(
            source->bytes.data(), static_cast<int>(source->bytes.size()), pixels, &config, ranges);
        if (!atlas.ConfigData.empty()) {
            atlas.ConfigData.back().FontDataOwnedByAtlas = false;
        }
        if (font == nullptr) {
            font = added;
        }
    }
    return font;
}

bool FontSet::bake(ImFontAtlas& atlas) {
    atlas.Clear();
    pending_glyphs_.clear();
    baked_.clear();
    ranges_.clear();
    // A narrower renderer limit than ImGui's own choice of width keeps the atlas within it.
    atlas.TexDesiredWidth =
        (texture_limit_ > 0 && texture_limit_ < k_imgui_widest_atlas) ? texture_limit_ : 0;
    for (const Face& face : bake_order()) {
        const std::set<char32_t> chars = face_characters(face);
        auto& ranges = ranges_[face];
        for (char32_t c : chars) {
            if (!bakeable(c)) {
                continue;  // above U+FFFF: baked as custom glyphs below
            }
            // Consecutive characters share one range.
            const auto w = static_cast<ImWchar>(c);
            if (!ranges.empty() && ranges.back() + 1 == w) {
                ranges.back() = w;
            } else {
                ranges.push_back(w);
                ranges.push_back(w);
            }
        }
        ranges.push_back(0);
        ImFont* font = add_face(atlas, face, ranges.data());
        baked_[face] = font;
        if (!sources_.empty()) {
            add_supplementary_glyphs(atlas, font, face.size, chars);
        }
    }
    return atlas.Build();
}

bool FontSet::fits(const ImFontAtlas& atlas) const {
    return texture_limit_ <= 0 || (atlas.TexWidth <= texture_limit_ && atlas.TexHeight <= texture_limit_);
}

bool FontSet::halve_document_characters() {
    if (document_order_.empty()) {
        return false;
    }
    const std::size_t keep = document_order_.size() / 2;
    for (std::size_t i = keep; i < document_order_.size(); ++i) {
        document_chars_.erase(document_order_[i]);
        refused_.insert(document_order_[i]);
    }
    document_order_.resize(keep);
    document_budget_ = keep;
    return true;
}

bool FontSet::build(ImFontAtlas& atlas) {
    // The fonts the default points at are about to be freed.
    if (ImGui::GetCurrentContext() != nullptr && ImGui::GetIO().Fonts == &atlas) {
        ImGui::GetIO().FontDefault = nullptr;
    }
    pending_ = false;
    bool built = bake(atlas);
    // A texture larger than the renderer takes would draw no text at all: documents give up
    // characters until the atlas fits.
    while (built && !fits(atlas) && halve_document_characters()) {
        built = bake(atlas);
    }
    if (!built) {
        return build_default_fonts(atlas);
    }
    finish_supplementary_glyphs(atlas);
    make_body_font_default(atlas);
    return true;
}

bool FontSet::build_default_fonts(ImFontAtlas& atlas) {
    // A font file that stb_truetype cannot parse: fall back to ImGui's own font so the window
    // still starts.
    sources_.clear();
    bold_.reset();
    pending_glyphs_.clear();
    held_.clear();
    rasteriser_.reset();
    const bool built = bake(atlas);
    make_body_font_default(atlas);
    return built;
}

void FontSet::make_body_font_default(const ImFontAtlas& atlas) const {
    // ImGui draws window titles, plain buttons and tooltips in its default font, which would
    // otherwise be the smallest size baked, holding only the characters its own texts use.
    if (ImGui::GetCurrentContext() == nullptr || ImGui::GetIO().Fonts != &atlas) {
        return;
    }
    auto it = baked_.find(body_face());
    ImGui::GetIO().FontDefault = it != baked_.end() ? it->second : nullptr;
}

// [SECTION] Characters above U+FFFF as custom glyphs

void FontSet::add_supplementary_glyphs(ImFontAtlas& atlas, ImFont* font, int size,
                                       const std::set<char32_t>& chars) {
    if (font == nullptr || rasteriser_ == nullptr) {
        return;
    }
    for (auto it = chars.lower_bound(0x10000); it != chars.end(); ++it) {
        const std::optional<ImWchar> code = atlas_code(*it);
        if (!code) {
            continue;
        }
        std::optional<RasterGlyph> glyph = rasteriser_->render(*it, static_cast<float>(size));
        if (!glyph || glyph->width > 0xFFFF || glyph->height > 0xFFFF) {
            continue;
        }
        // ImGui wants a rectangle of at least one pixel; a blank glyph keeps its advance.
        const int width = std::max(glyph->width, 1);
        const int height = std::max(glyph->height, 1);
        const int rect = atlas.AddCustomRectFontGlyph(font, *code, width, height, glyph->advance,
                                                      ImVec2(static_cast<float>(glyph->left), 0.0F));
        pending_glyphs_.push_back(PendingGlyph{rect, font, *code, std::move(*glyph)});
    }
}

void FontSet::finish_supplementary_glyphs(ImFontAtlas& atlas) {
    for (const PendingGlyph& pending : pending_glyphs_) {
        const ImFontAtlasCustomRect* rect = atlas.GetCustomRectByIndex(pending.rect);
        if (rect == nullptr || !rect->IsPacked()) {
            continue;
        }
        const RasterGlyph& glyph = pending.glyph;
        for (int row = 0; row < glyph.height; ++row) {
            for (int col = 0; col < glyph.width; ++col) {
                const std::uint8_t alpha =
                    glyph.coverage[static_cast<std::size_t>(row) * static_cast<std::size_t>(glyph.width) +
                                   static_cast<std::size_t>(col)];
                const std::size_t at =
                    static_cast<std::size_t>(rect->Y + row) * static_cast<std::size_t>(atlas.TexWidth) +
                    static_cast<std::size_t>(rect->X + col);
                if (atlas.TexPixelsAlpha8 != nullptr) {
                    atlas.TexPixelsAlpha8[at] = alpha;
                } else if (atlas.TexPixelsRGBA32 != nullptr) {
                    atlas.TexPixelsRGBA32[at] = IM_COL32(255, 255, 255, alpha);
                }
            }
        }
        // The rectangle's offset is relative to the line's top, which ImGui fixes only while
        // building; the glyph is moved onto the font's baseline now that its ascent is known.
        const float top = std::floor(pending.font->Ascent + 0.5F) - static_cast<float>(glyph.top);
        for (ImFontGlyph& baked : pending.font->Glyphs) {
            if (baked.Codepoint == pending.code) {
                baked.Y0 = top;
                baked.Y1 = top + static_cast<float>(std::max(glyph.height, 1));
            }
        }
    }
    pending_glyphs_.clear();
}

}  // namespace dovrelle

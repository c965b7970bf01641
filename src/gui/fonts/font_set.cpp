#include "gui/fonts/font_set.hpp"

#include <algorithm>
#include <climits>
#include <iterator>
#include <cmath>
#include <system_error>
#include <fstream>

#include "core/text.hpp"

namespace dovrelle {

namespace {

// Characters every size carries: the blank and the fallback glyph, so that no font of the atlas
// is empty and a missing character shows as ImGui's replacement sign.
void add_minimal_characters(std::set<char32_t>& chars) {
    chars.insert(U' ');
    chars.insert(0xFFFD);
}

// Characters the body size carries, so that most texts never wait a frame for their Latin
// letters. Other sizes bake only what their texts use: each baked size multiplies the atlas,
// and every rebuild rasterises all of it again.
void add_base_characters(std::set<char32_t>& chars) {
    for (char32_t c = 0x20; c < 0x7F; ++c) {
        chars.insert(c);
    }
    for (char32_t c = 0xA0; c <= 0xFF; ++c) {
        chars.insert(c);
    }
    chars.insert(0xFFFD);
}

// ImWchar is 16 bits in this ImGui build: characters above U+FFFF cannot be baked, and ImGui
// itself draws them as U+FFFD.
[[nodiscard]] bool bakeable(char32_t c) {
    return c >= 0x20 && c <= 0xFFFF && !(c >= 0xD800 && c <= 0xDFFF);
}

constexpr int k_largest_document_text_size = 20;

[[nodiscard]] int size_key(float size) {
    return static_cast<int>(std::lround(size));
}

}  // namespace

std::optional<FontSource> read_first_font(const std::vector<std::filesystem::path>& candidates, std::string name) {
    for (const auto& path : candidates) {
        std::error_code ec;
        if (!std::filesystem::is_regular_file(path, ec)) {
            continue;
        }
        const std::uintmax_t size = std::filesystem::file_size(path, ec);
        if (ec || size == 0 || size > static_cast<std::uintmax_t>(INT_MAX)) {
            continue;
        }
        // istream::read turns a failing read into badbit instead of an exception.
        std::ifstream in(path, std::ios::binary);
        std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
        if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) {
            continue;
        }
        return FontSource{std::move(name), std::move(bytes)};
    }
    return std::nullopt;
}

FontSet::FontSet(std::vector<FontSource> sources) : sources_(std::move(sources)) {
    add_base_characters(wanted_[size_key(k_body_text_size)]);
    if (!sources_.empty()) {
        std::vector<std::span<const std::uint8_t>> fonts;
        for (const auto& source : sources_) {
            fonts.emplace_back(source.bytes);
        }
        rasteriser_ = std::make_unique<GlyphRasteriser>(fonts);
    }
}

bool FontSet::note_supplementary(char32_t c) {
    if (atlas_codes_.contains(c)) {
        return true;
    }
    if (rasteriser_ == nullptr || unheld_.contains(c) || next_code_ > k_last_atlas_code) {
        return false;
    }
    if (!rasteriser_->holds(c)) {
        // Remembered, so a text drawn every frame asks FreeType only once.
        unheld_.insert(c);
        return false;
    }
    atlas_codes_.emplace(c, next_code_);
    ++next_code_;
    return true;
}

std::optional<ImWchar> FontSet::atlas_code(char32_t c) const {
    auto it = atlas_codes_.find(c);
    if (it == atlas_codes_.end()) {
        return std::nullopt;
    }
    return it->second;
}

std::string FontSet::atlas_text(std::string_view text) const {
    std::string out;
    out.reserve(text.size());
    bool dropped_previous = false;
    bool at_start = true;
    for (char32_t c : utf8_to_scalars(text)) {
        if (c == 0xFE0E || c == 0xFE0F) {
            continue;  // variation selectors: no font draws them, ImGui would show its fallback
        }
        if (c > 0xFFFF) {
            if (auto code = atlas_code(c)) {
                append_utf8(out, *code);
                dropped_previous = false;
                at_start = false;
            } else {
                dropped_previous = true;
            }
            continue;
        }
        // A leading symbol that cannot be drawn takes its separating blank with it.
        if (dropped_previous && at_start && c == U' ') {
            continue;
        }
        dropped_previous = false;
        at_start = false;
        append_utf8(out, c);
    }
    return out;
}

void FontSet::add_text(std::string_view text, float size) {
    const int key = size_key(size);
    if (key <= 0 || key > 256) {
        return;
    }
    auto [it, inserted] = wanted_.try_emplace(key);
    if (inserted) {
        add_minimal_characters(it->second);
        pending_ = true;
    }
    for (char32_t c : utf8_to_scalars(text)) {
        if (it->second.contains(c)) {
            continue;
        }
        if (bakeable(c) || (c > 0xFFFF && note_supplementary(c))) {
            it->second.insert(c);
            pending_ = true;
        }
    }
}

void FontSet::add_text_all_sizes(std::string_view text) {
    add_text(text, k_body_text_size);
    std::vector<int> sizes;
    for (const auto& [key, chars] : wanted_) {
        // Document values are shown at text sizes; a heading size that later draws one asks for
        // its characters itself.
        if (key <= k_largest_document_text_size) {
            sizes.push_back(key);
        }
    }
    for (int key : sizes) {
        add_text(text, static_cast<float>(key));
    }
}

std::vector<int> FontSet::bake_order() const {
    // The body size first: a context sharing the atlas whose default font was never set uses the
    // atlas's first font.
    const int body = size_key(k_body_text_size);
    std::vector<int> keys{body};
    for (const auto& [key, chars] : wanted_) {
        if (key != body) {
            keys.push_back(key);
        }
    }
    return keys;
}

void FontSet::make_body_font_default(const ImFontAtlas& atlas) const {
    // ImGui draws window titles, plain buttons and tooltips in its default font, which would
    // otherwise be the smallest size baked, holding only the characters its own texts use.
    if (ImGui::GetCurrentContext() == nullptr || ImGui::GetIO().Fonts != &atlas) {
        return;
    }
    auto it = baked_.find(size_key(k_body_text_size));
    ImGui::GetIO().FontDefault = it != baked_.end() ? it->second : nullptr;
}

bool FontSet::build(ImFontAtlas& atlas) {
    // The fonts the default points at are about to be freed.
    if (ImGui::GetCurrentContext() != nullptr && ImGui::GetIO().Fonts == &atlas) {
        ImGui::GetIO().FontDefault = nullptr;
    }
    atlas.Clear();
    pending_glyphs_.clear();
    baked_.clear();
    ranges_.clear();
    for (const int key : bake_order()) {
        const std::set<char32_t>& chars = wanted_[key];
        auto& ranges = ranges_[key];
        for (char32_t c : chars) {
            if (c > 0xFFFF) {
                continue;  // baked as custom glyphs below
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
        const auto pixels = static_cast<float>(key);
        ImFont* font = nullptr;
        if (sources_.empty()) {
            ImFontConfig config;
            config.SizePixels = pixels;
            font = atlas.AddFontDefault(&config);
        } else {
            bool first = true;
            for (auto& source : sources_) {
                ImFontConfig config;
                // ImGui copies font data it does not own, once per size and font: tens of
                // megabytes of CJK font per size on every rebuild. Handed over as owned it is
                // not copied; the flag is taken back at once so ImGui never frees our bytes.
                config.FontDataOwnedByAtlas = true;
                config.MergeMode = !first;
                ImFont* added = atlas.AddFontFromMemoryTTF(source.bytes.data(), static_cast<int>(source.bytes.size()),
                                                           pixels, &config, ranges.data());
                if (!atlas.ConfigData.empty()) {
                    atlas.ConfigData.back().FontDataOwnedByAtlas = false;
                }
                if (first) {
                    font = added;
                }
                first = false;
            }
        }
        baked_[key] = font;
        if (!sources_.empty()) {
            add_supplementary_glyphs(atlas, font, key, chars);
        }
    }
    pending_ = false;
    if (atlas.Build()) {
        finish_supplementary_glyphs(atlas);
    } else {
        // A font file that stb_truetype cannot parse: fall back to ImGui's own font so the
        // window still starts.
        atlas.Clear();
        baked_.clear();
        sources_.clear();
        for (const int key : bake_order()) {
            ImFontConfig config;
            config.SizePixels = static_cast<float>(key);
            baked_[key] = atlas.AddFontDefault(&config);
        }
        pending_glyphs_.clear();
        atlas_codes_.clear();
        rasteriser_.reset();
        const bool built = atlas.Build();
        make_body_font_default(atlas);
        return built;
    }
    make_body_font_default(atlas);
    return true;
}

void FontSet::add_supplementary_glyphs(ImFontAtlas& atlas, ImFont* font, int size, const std::set<char32_t>& chars) {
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
                const std::size_t at = static_cast<std::size_t>(rect->Y + row) * static_cast<std::size_t>(atlas.TexWidth) +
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

ImFont* FontSet::font(float size) const {
    if (baked_.empty()) {
        return nullptr;
    }
    const int key = size_key(size);
    auto it = baked_.lower_bound(key);
    if (it != baked_.end() && it->first == key) {
        return it->second;
    }
    if (it == baked_.end()) {
        return std::prev(it)->second;
    }
    if (it == baked_.begin()) {
        return it->second;
    }
    auto below = std::prev(it);
    return (key - below->first <= it->first - key) ? below->second : it->second;
}

}  // namespace dovrelle

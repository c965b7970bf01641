// [SECTION] Noting what the frames ask for: interface texts, document texts, loaded documents
// [SECTION] Looking up the baked fonts and the text as the atlas draws it
#include "gui/fonts/font_set.hpp"

#include <cmath>
#include <iterator>

#include "core/text.hpp"

namespace dovrelle {

namespace {

// Characters every face carries: the blank and the fallback glyph, so that no font of the atlas
// is empty and a missing character shows as ImGui's replacement sign.
void add_minimal_characters(std::set<char32_t>& chars) {
    chars.insert(U' ');
    chars.insert(0xFFFD);
}

// ASCII and Latin-1: the body size and the document text sizes carry them, so that most texts
// never wait a frame for their Latin letters and documents do not spend their budget on them.
// Other sizes bake only what their texts use: each baked size multiplies the atlas, and every
// rebuild rasterises all of it again.
[[nodiscard]] bool is_base_character(char32_t c) {
    return (c >= 0x20 && c < 0x7F) || (c >= 0xA0 && c <= 0xFF) || c == 0xFFFD;
}

void add_base_characters(std::set<char32_t>& chars) {
    for (char32_t c = 0x20; c <= 0xFF; ++c) {
        if (is_base_character(c)) {
            chars.insert(c);
        }
    }
    chars.insert(0xFFFD);
}

[[nodiscard]] int size_key(float size) { return static_cast<int>(std::lround(size)); }

[[nodiscard]] bool valid_size(int key) { return key > 0 && key <= 256; }

}  // namespace

// [SECTION] Noting what the frames ask for: interface texts, document texts, loaded documents

FontSet::FontSet(std::vector<FontSource> sources, std::optional<FontSource> bold)
    : sources_(std::move(sources)), bold_(std::move(bold)) {
    if (sources_.empty()) {
        bold_.reset();  // ImGui's own font has no bold face
    }
    add_base_characters(wanted_[body_face()]);
    for (const int size : k_document_text_sizes) {
        document_sizes_.insert(size);
        add_base_characters(wanted_[Face{FontWeight::regular, size}]);
    }
    if (!sources_.empty()) {
        std::vector<std::span<const std::uint8_t>> fonts;
        for (const auto& source : sources_) {
            fonts.emplace_back(source.bytes);
        }
        rasteriser_ = std::make_unique<GlyphRasteriser>(fonts);
    }
}

FontSet::Face FontSet::body_face() { return Face{FontWeight::regular, size_key(k_body_text_size)}; }

bool FontSet::bakeable(char32_t c) const {
    // ImWchar is 16 bits in this ImGui build: characters above U+FFFF cannot be baked by ImGui
    // itself (they become custom glyphs under their stand-ins), and ImGui draws them as U+FFFD.
    return c >= 0x20 && c <= 0xFFFF && !(c >= 0xD800 && c <= 0xDFFF) && !stand_ins_.is_stand_in(c);
}

bool FontSet::note_supplementary(char32_t c) {
    if (held_.contains(c)) {
        return true;
    }
    if (rasteriser_ == nullptr || unheld_.contains(c)) {
        return false;
    }
    if (!rasteriser_->holds(c)) {
        // Remembered, so a text drawn every frame asks FreeType only once.
        unheld_.insert(c);
        return false;
    }
    if (!stand_ins_.carrier(c)) {
        return false;  // the Private Use Area is used up
    }
    held_.insert(c);
    return true;
}

void FontSet::add_text(std::string_view text, float size, FontWeight weight) {
    const int key = size_key(size);
    if (!valid_size(key)) {
        return;
    }
    const Face face{bold_ ? weight : FontWeight::regular, key};
    auto [it, inserted] = wanted_.try_emplace(face);
    if (inserted) {
        add_minimal_characters(it->second);
        pending_ = true;
    }
    for (char32_t c : utf8_to_scalars(text)) {
        stand_ins_.note_as_itself(c);
        if (it->second.contains(c)) {
            continue;
        }
        if (bakeable(c) || (c > 0xFFFF && note_supplementary(c))) {
            it->second.insert(c);
            pending_ = true;
        }
    }
}

void FontSet::note_document_character(char32_t c) {
    if (is_base_character(c) || document_chars_.contains(c) || refused_.contains(c)) {
        return;
    }
    if (!bakeable(c) && c <= 0xFFFF) {
        return;  // control characters and lone surrogates have no glyph
    }
    if (document_chars_.size() >= document_budget_) {
        refused_.insert(c);
        return;
    }
    if (c > 0xFFFF && !note_supplementary(c)) {
        return;
    }
    document_chars_.insert(c);
    document_order_.push_back(c);
    pending_ = true;
}

void FontSet::add_document_text(std::string_view text, float size) {
    const int key = size_key(size);
    if (!valid_size(key)) {
        return;
    }
    if (document_sizes_.insert(key).second) {
        add_base_characters(wanted_[Face{FontWeight::regular, key}]);
        pending_ = true;
    }
    for (char32_t c : utf8_to_scalars(text)) {
        stand_ins_.note_as_itself(c);
        note_document_character(c);
    }
}

void FontSet::load_document_texts(std::string_view texts) {
    const std::vector<char32_t> chars = utf8_to_scalars(texts);
    // The document's own Private Use Area characters are never given out as stand-ins.
    for (char32_t c : chars) {
        stand_ins_.note_as_itself(c);
    }
    std::set<char32_t> fresh;
    for (char32_t c : chars) {
        if (!is_base_character(c) && (bakeable(c) || c > 0xFFFF) && !document_chars_.contains(c)) {
            fresh.insert(c);
        }
    }
    if (document_chars_.size() + fresh.size() > document_budget_ && !document_chars_.empty()) {
        document_chars_.clear();
        document_order_.clear();
        refused_.clear();
        pending_ = true;
    }
    for (char32_t c : chars) {
        note_document_character(c);
    }
}

// [SECTION] Looking up the baked fonts and the text as the atlas draws it

std::optional<ImWchar> FontSet::atlas_code(char32_t c) const {
    if (!held_.contains(c)) {
        return std::nullopt;
    }
    const std::optional<char32_t> code = stand_ins_.find(c);
    return code ? std::optional<ImWchar>(static_cast<ImWchar>(*code)) : std::nullopt;
}

std::string atlas_text(std::string_view text, const FontSet* fonts) {
    std::string out;
    out.reserve(text.size());
    bool dropped_previous = false;
    bool at_start = true;
    for (char32_t c : utf8_to_scalars(text)) {
        if (c == 0xFE0E || c == 0xFE0F) {
            continue;  // variation selectors: no font draws them, ImGui would show its fallback
        }
        if (c > 0xFFFF) {
            if (auto code = fonts != nullptr ? fonts->atlas_code(c) : std::nullopt) {
                append_utf8(out, *code);
            } else if (fonts != nullptr && fonts->refused_.contains(c)) {
                append_utf8(out, 0xFFFD);
            } else {
                dropped_previous = true;
                continue;
            }
            dropped_previous = false;
            at_start = false;
            continue;
        }
        if (fonts != nullptr && fonts->stand_ins_.is_stand_in(c)) {
            c = 0xFFFD;  // its slot holds the glyph of the character it stands in for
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

ImFont* FontSet::font(float size, FontWeight weight) const {
    const FontWeight wanted_weight = bold_ ? weight : FontWeight::regular;
    const int key = size_key(size);
    // The nearest baked size of the weight; ties go to the smaller one.
    ImFont* best = nullptr;
    int best_distance = 0;
    for (const auto& [face, baked] : baked_) {
        if (face.weight != wanted_weight) {
            continue;
        }
        const int distance = std::abs(face.size - key);
        if (best == nullptr || distance < best_distance) {
            best = baked;
            best_distance = distance;
        }
    }
    if (best == nullptr && wanted_weight != FontWeight::regular) {
        return font(size, FontWeight::regular);
    }
    return best;
}

}  // namespace dovrelle

#include "gui/fonts/font_set.hpp"

#include <climits>
#include <iterator>
#include <cmath>
#include <system_error>
#include <fstream>

#include "core/text.hpp"

namespace dovrelle {

namespace {

// Characters every size carries, so that a text never waits a frame for its Latin letters.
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
}

void FontSet::add_text(std::string_view text, float size) {
    const int key = size_key(size);
    if (key <= 0 || key > 256) {
        return;
    }
    auto [it, inserted] = wanted_.try_emplace(key);
    if (inserted) {
        add_base_characters(it->second);
        pending_ = true;
    }
    for (char32_t c : utf8_to_scalars(text)) {
        if (bakeable(c) && it->second.insert(c).second) {
            pending_ = true;
        }
    }
}

void FontSet::add_text_all_sizes(std::string_view text) {
    add_text(text, k_body_text_size);
    std::vector<int> sizes;
    for (const auto& [key, chars] : wanted_) {
        sizes.push_back(key);
    }
    for (int key : sizes) {
        add_text(text, static_cast<float>(key));
    }
}

bool FontSet::build(ImFontAtlas& atlas) {
    atlas.Clear();
    baked_.clear();
    ranges_.clear();
    for (const auto& [key, chars] : wanted_) {
        auto& ranges = ranges_[key];
        for (char32_t c : chars) {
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
                config.FontDataOwnedByAtlas = false;
                config.MergeMode = !first;
                ImFont* added = atlas.AddFontFromMemoryTTF(source.bytes.data(), static_cast<int>(source.bytes.size()),
                                                           pixels, &config, ranges.data());
                if (first) {
                    font = added;
                }
                first = false;
            }
        }
        baked_[key] = font;
    }
    pending_ = false;
    if (!atlas.Build()) {
        // A font file that stb_truetype cannot parse: fall back to ImGui's own font so the
        // window still starts.
        atlas.Clear();
        baked_.clear();
        sources_.clear();
        for (const auto& [key, chars] : wanted_) {
            ImFontConfig config;
            config.SizePixels = static_cast<float>(key);
            baked_[key] = atlas.AddFontDefault(&config);
        }
        return atlas.Build();
    }
    return true;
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

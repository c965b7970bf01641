// The sized fonts of the window: ImGui 1.86 bakes glyphs up front, so the set bakes the characters
// the frames have asked for, at the sizes they asked for, and is rebuilt between frames when a
// frame asked for more.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <imgui.h>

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

// Fonts baked at the requested sizes with the requested characters.
class FontSet {
public:
    // sources in priority order (the CJK font first); an empty list bakes ImGui's default font.
    explicit FontSet(std::vector<FontSource> sources);

    // Notes the characters of a text at a size; new ones make needs_rebuild true.
    void add_text(std::string_view text, float size);
    // Notes the characters of a text at every size baked so far and at the body size.
    void add_text_all_sizes(std::string_view text);
    // True when a frame asked for a size or a character that the atlas lacks.
    [[nodiscard]] bool needs_rebuild() const { return pending_; }
    // Clears and rebakes the atlas (between frames only); the renderer must re-upload its texture.
    [[nodiscard]] bool build(ImFontAtlas& atlas);
    // The font baked for a size, the nearest baked one while it is pending, or nullptr before build.
    [[nodiscard]] ImFont* font(float size) const;
    // True when at least one font file is in use.
    [[nodiscard]] bool has_sources() const { return !sources_.empty(); }

private:
    std::vector<FontSource> sources_;
    std::map<int, std::set<char32_t>> wanted_;  // size → characters
    std::map<int, ImFont*> baked_;              // size → font of the current atlas
    std::map<int, std::vector<ImWchar>> ranges_;  // kept alive while the atlas builds
    bool pending_ = true;
};

}  // namespace dovrelle

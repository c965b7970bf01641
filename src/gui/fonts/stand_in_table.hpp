// The stand-ins of characters ImGui's 16-bit text cannot hold. ImGui 1.86 is built with 16-bit
// ImWchar: it turns every character above U+FFFF into U+FFFD, so a text edit would destroy them.
// Each such character gets a code point of the Private Use Area instead, for as long as the
// program runs; the edit holds the stand-ins, the atlas bakes the real glyph under them, and the
// text becomes real again where it leaves the edit (its value, the clipboard).
#pragma once

#include <deque>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace dovrelle {

// The Private Use Area the stand-ins come from.
inline constexpr char32_t k_first_stand_in = 0xE000;
inline constexpr char32_t k_last_stand_in = 0xF8FF;

// True for a code point of the Private Use Area the stand-ins come from.
[[nodiscard]] constexpr bool in_stand_in_area(char32_t c) {
    return c >= k_first_stand_in && c <= k_last_stand_in;
}

// A one-to-one map between characters and their stand-ins. A code point of the area that texts
// use as itself is never given out; one that is already a stand-in gets a stand-in of its own
// when it turns up as itself, so every text maps back exactly.
class StandInTable {
public:
    // The code point that carries c through a 16-bit text: c itself, or its stand-in (given now
    // when it has none). Nothing when the area is used up.
    [[nodiscard]] std::optional<char32_t> carrier(char32_t c);
    // The stand-in of c if it has one.
    [[nodiscard]] std::optional<char32_t> find(char32_t c) const;
    // True when the code point stands in for another one.
    [[nodiscard]] bool is_stand_in(char32_t code) const { return by_stand_in_.contains(code); }
    // Notes a code point of the area that a text holds as itself (unless it is a stand-in), so it
    // is never given out later; other code points are ignored.
    void note_as_itself(char32_t c);

    // The text with every character carried (see carrier); nothing when the area is used up.
    [[nodiscard]] std::optional<std::string> to_edit_text(std::string_view text);
    // The real text behind an edit's text: every stand-in replaced by what it stands for.
    [[nodiscard]] std::string from_edit_text(std::string_view text) const;

    // Notes what a character typed in frame `frame` is carried as, handed to ImGui as U+FFFD
    // (nothing: the character is dropped). Older notes ImGui has already let go of are forgotten.
    void note_typed(std::optional<char32_t> carried, int frame);
    // In frame `frame`, what the next U+FFFD that ImGui hands a text edit stands for: a typed
    // character noted for this frame, or nothing when the U+FFFD was not noted (it is itself).
    [[nodiscard]] std::optional<std::optional<char32_t>> take_typed(int frame);
    // Forgets the typed characters no text edit took.
    void drop_typed() { typed_.clear(); }

private:
    struct Typed {
        std::optional<char32_t> carried;
        int frame = 0;
    };

    // Forgets the typed characters noted before `first_live_frame`.
    void forget_typed_before(int first_live_frame);

    std::map<char32_t, char32_t> by_original_;  // character → its stand-in
    std::map<char32_t, char32_t> by_stand_in_;  // stand-in → its character
    std::set<char32_t> used_as_itself_;         // area code points texts hold as themselves
    char32_t next_ = k_first_stand_in;          // no free stand-in below it
    std::deque<Typed> typed_;
};

}  // namespace dovrelle

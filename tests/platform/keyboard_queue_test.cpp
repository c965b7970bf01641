// The keyboard queue hands each frame only what one frame can tell apart: a key's press and its
// release reach different frames, and a character never follows a key press in its frame.
#include "platform/keyboard_queue.hpp"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

namespace dovrelle::test {
namespace {

constexpr int k_backspace = 259;
constexpr int k_ctrl = 341;
constexpr int k_a = 65;
constexpr int k_b = 66;

KeyboardEvent down(int key) { return KeyTransition{key, true}; }
KeyboardEvent up(int key) { return KeyTransition{key, false}; }
KeyboardEvent typed(unsigned int code_point) { return TypedCharacter{code_point}; }

using Frames = std::vector<std::vector<KeyboardEvent>>;

[[nodiscard]] Frames frames_of(const std::vector<KeyboardEvent>& events) {
    KeyboardQueue queue;
    for (const KeyboardEvent& event : events) {
        if (const auto* transition = std::get_if<KeyTransition>(&event)) {
            queue.push_key(transition->key, transition->down);
        } else {
            queue.push_character(std::get<TypedCharacter>(event).code_point);
        }
    }
    Frames frames;
    while (!queue.empty()) {
        frames.push_back(queue.take_frame());
    }
    EXPECT_TRUE(queue.take_frame().empty());
    return frames;
}

struct QueueCase {
    std::string_view name;
    std::vector<KeyboardEvent> events;  // all arrived before the first frame
    Frames frames;
};

TEST(KeyboardQueue, EachFrameGetsWhatItCanTellApart) {
    const std::vector<QueueCase> cases = {
        {"three quick presses of one key",
         {down(k_backspace), up(k_backspace), down(k_backspace), up(k_backspace), down(k_backspace),
          up(k_backspace)},
         {{down(k_backspace)},
          {up(k_backspace)},
          {down(k_backspace)},
          {up(k_backspace)},
          {down(k_backspace)},
          {up(k_backspace)}}},
        {"a shortcut: the modifier and the key share a frame",
         {down(k_ctrl), down(k_a), up(k_a), up(k_ctrl)},
         {{down(k_ctrl), down(k_a)}, {up(k_a), up(k_ctrl)}}},
        {"typing: a character waits for the frame after its key's press",
         {down(k_a), typed('a'), up(k_a), down(k_b), typed('b'), up(k_b)},
         {{down(k_a)}, {typed('a'), up(k_a), down(k_b)}, {typed('b'), up(k_b)}}},
        {"characters before a press share its frame",
         {typed('x'), typed('y'), down(k_backspace), typed('z')},
         {{typed('x'), typed('y'), down(k_backspace)}, {typed('z')}}},
        {"a character after a release only",
         {up(k_a), typed('a'), typed('b')},
         {{up(k_a), typed('a'), typed('b')}}},
        {"nothing queued", {}, {}},
    };
    for (const QueueCase& c : cases) {
        EXPECT_EQ(frames_of(c.events), c.frames) << c.name;
    }
}

}  // namespace
}  // namespace dovrelle::test

// Key and character events in the order they happened, handed to the frames a few at a time:
// a frame samples the state of each key once, so a key pressed and released between two frames
// would never be seen, and two presses would count as one.
#pragma once

#include <deque>
#include <variant>
#include <vector>

namespace dovrelle {

// A key went down or up; the key is the window toolkit's key code.
struct KeyTransition {
    int key = 0;
    bool down = false;
    friend bool operator==(const KeyTransition&, const KeyTransition&) = default;
};

// A character was typed.
struct TypedCharacter {
    unsigned int code_point = 0;
    friend bool operator==(const TypedCharacter&, const TypedCharacter&) = default;
};

using KeyboardEvent = std::variant<KeyTransition, TypedCharacter>;

class KeyboardQueue {
public:
    void push_key(int key, bool down) { events_.emplace_back(KeyTransition{key, down}); }
    void push_character(unsigned int code_point) { events_.emplace_back(TypedCharacter{code_point}); }
    [[nodiscard]] bool empty() const { return events_.empty(); }

    // The events of the next frame, oldest first: as many as one frame can tell apart. It holds
    // at most one transition of each key, and no character after a key press, since the text
    // field reads a frame's characters before its key presses (BackSpace and then "x" would
    // otherwise delete the "x").
    [[nodiscard]] std::vector<KeyboardEvent> take_frame();

private:
    std::deque<KeyboardEvent> events_;
};

}  // namespace dovrelle

#include "platform/keyboard_queue.hpp"

#include <algorithm>

namespace dovrelle {

std::vector<KeyboardEvent> KeyboardQueue::take_frame() {
    std::vector<KeyboardEvent> frame;
    std::vector<int> changed_keys;
    bool key_pressed = false;
    while (!events_.empty()) {
        const KeyboardEvent& next = events_.front();
        if (const auto* transition = std::get_if<KeyTransition>(&next)) {
            if (std::ranges::find(changed_keys, transition->key) != changed_keys.end()) {
                break;
            }
            changed_keys.push_back(transition->key);
            key_pressed = key_pressed || transition->down;
        } else if (key_pressed) {
            break;
        }
        frame.push_back(next);
        events_.pop_front();
    }
    return frame;
}

}  // namespace dovrelle

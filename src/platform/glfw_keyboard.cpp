#include "platform/glfw_keyboard.hpp"

#include <GLFW/glfw3.h>

#include <algorithm>
#include <iterator>

#include "gui/widgets/text_field.hpp"

namespace dovrelle {

namespace {

[[nodiscard]] bool either_down(const ImGuiIO& io, int left, int right) {
    return io.KeysDown[left] || io.KeysDown[right];
}

}  // namespace

void queue_glfw_key(KeyboardQueue& queue, int key, int action) {
    if (action == GLFW_PRESS || action == GLFW_RELEASE) {
        queue.push_key(key, action == GLFW_PRESS);
    }
}

void feed_keyboard_frame(KeyboardQueue& queue, ImGuiIO& io) {
    for (const KeyboardEvent& event : queue.take_frame()) {
        if (const auto* transition = std::get_if<KeyTransition>(&event)) {
            if (transition->key >= 0 && transition->key < static_cast<int>(std::size(io.KeysDown))) {
                io.KeysDown[transition->key] = transition->down;
            }
        } else {
            // ImGui itself would turn characters above U+FFFF into U+FFFD.
            add_input_character(std::get<TypedCharacter>(event).code_point);
        }
    }
    // As ImGui's backend does: the modifier bits of the window toolkit's events are not reliable.
    io.KeyCtrl = either_down(io, GLFW_KEY_LEFT_CONTROL, GLFW_KEY_RIGHT_CONTROL);
    io.KeyShift = either_down(io, GLFW_KEY_LEFT_SHIFT, GLFW_KEY_RIGHT_SHIFT);
    io.KeyAlt = either_down(io, GLFW_KEY_LEFT_ALT, GLFW_KEY_RIGHT_ALT);
    io.KeySuper = either_down(io, GLFW_KEY_LEFT_SUPER, GLFW_KEY_RIGHT_SUPER);
}

void cap_key_time_step(ImGuiIO& io) { io.DeltaTime = std::min(io.DeltaTime, k_max_key_time_step); }

}  // namespace dovrelle

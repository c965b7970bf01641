// The window's keyboard for ImGui: GLFW's key and character events are queued as they arrive
// and handed to ImGui one frame's worth at a time, keyed by GLFW key codes as ImGui's GLFW
// backend maps them.
#pragma once

#include <imgui.h>

#include "platform/keyboard_queue.hpp"

namespace dovrelle {

// Key repeat counts the time a key is held by the frames' time steps: one slow frame (the first
// after a load bakes glyphs for half a second) would turn one press of Tab into three.
inline constexpr float k_max_key_time_step = 0.05F;

// Queues a GLFW key event; a repeat is no transition (ImGui repeats held keys itself).
void queue_glfw_key(KeyboardQueue& queue, int key, int action);

// Applies the next frame's events of the queue to ImGui's keys, modifiers and characters. Call
// once per frame, before ImGui::NewFrame.
void feed_keyboard_frame(KeyboardQueue& queue, ImGuiIO& io);

// Caps the frame's time step at k_max_key_time_step. Call before every ImGui::NewFrame, after the
// backend set the step.
void cap_key_time_step(ImGuiIO& io);

}  // namespace dovrelle

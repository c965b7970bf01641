// Keys that arrive faster than frames, fed to real ImGui text fields: every press counts once,
// in order, and a slow frame does not make a held key repeat.
#include "platform/glfw_keyboard.hpp"

#include <GLFW/glfw3.h>
#include <gtest/gtest.h>
#include <imgui.h>

#include <array>
#include <string>

namespace dovrelle::test {
namespace {

constexpr float k_frame_seconds = 1.0F / 60.0F;

class KeyboardFrames : public ::testing::Test {
protected:
    KeyboardFrames() {
        context_ = ImGui::CreateContext(&atlas_);
        ImGuiIO& io = ImGui::GetIO();
        io.IniFilename = nullptr;
        io.DisplaySize = ImVec2(800.0F, 600.0F);
        // As ImGui's GLFW backend maps them.
        io.KeyMap[ImGuiKey_Tab] = GLFW_KEY_TAB;
        io.KeyMap[ImGuiKey_End] = GLFW_KEY_END;
        io.KeyMap[ImGuiKey_Backspace] = GLFW_KEY_BACKSPACE;
        io.KeyMap[ImGuiKey_A] = GLFW_KEY_A;
        atlas_.AddFontDefault();
        unsigned char* pixels = nullptr;
        int width = 0;
        int height = 0;
        atlas_.GetTexDataAsRGBA32(&pixels, &width, &height);
        fields_ = {"first", "second", "third"};
        frame();  // asks for the keyboard for the first field
        frame();  // which takes it
    }
    ~KeyboardFrames() override { ImGui::DestroyContext(context_); }

    void tap(int key) {
        queue_glfw_key(queue_, key, GLFW_PRESS);
        queue_glfw_key(queue_, key, GLFW_RELEASE);
    }

    // One frame of three text fields, as the window draws it after `seconds`.
    void frame(float seconds = k_frame_seconds) {
        ImGuiIO& io = ImGui::GetIO();
        io.DeltaTime = seconds;
        feed_keyboard_frame(queue_, io);
        cap_key_time_step(io);
        ImGui::NewFrame();
        ImGui::Begin("fields");
        if (first_frame_) {
            ImGui::SetKeyboardFocusHere();
            first_frame_ = false;
        }
        active_ = -1;
        for (std::size_t i = 0; i < fields_.size(); ++i) {
            ImGui::PushID(static_cast<int>(i));
            std::array<char, 32> buffer{};
            fields_[i].copy(buffer.data(), buffer.size() - 1);
            ImGui::InputText("##field", buffer.data(), buffer.size());
            fields_[i] = buffer.data();
            if (ImGui::IsItemActive()) {
                active_ = static_cast<int>(i);
            }
            ImGui::PopID();
        }
        ImGui::End();
        ImGui::Render();
    }

    // Frames as the window draws them while keys are queued, and one more.
    void drain() {
        while (!queue_.empty()) {
            frame();
        }
        frame();
    }

    ImFontAtlas atlas_;
    ImGuiContext* context_ = nullptr;
    KeyboardQueue queue_;
    std::array<std::string, 3> fields_;
    int active_ = -1;
    bool first_frame_ = true;
};

TEST_F(KeyboardFrames, ThreeQuickBackSpacesDeleteThreeCharacters) {
    tap(GLFW_KEY_END);
    tap(GLFW_KEY_BACKSPACE);
    tap(GLFW_KEY_BACKSPACE);
    tap(GLFW_KEY_BACKSPACE);
    drain();
    EXPECT_EQ(fields_[0], "fi");
    EXPECT_EQ(active_, 0);
}

TEST_F(KeyboardFrames, CtrlAThenTypingReplacesTheText) {
    queue_glfw_key(queue_, GLFW_KEY_LEFT_CONTROL, GLFW_PRESS);
    tap(GLFW_KEY_A);
    queue_glfw_key(queue_, GLFW_KEY_LEFT_CONTROL, GLFW_RELEASE);
    queue_glfw_key(queue_, GLFW_KEY_X, GLFW_PRESS);
    queue_.push_character('x');
    queue_glfw_key(queue_, GLFW_KEY_X, GLFW_RELEASE);
    drain();
    EXPECT_EQ(fields_[0], "x");
}

TEST_F(KeyboardFrames, TabHeldAcrossASlowFrameMovesOneField) {
    queue_glfw_key(queue_, GLFW_KEY_TAB, GLFW_PRESS);
    frame();
    frame(0.6F);                                        // a frame that baked glyphs
    queue_glfw_key(queue_, GLFW_KEY_TAB, GLFW_REPEAT);  // no transition: ImGui repeats by itself
    queue_glfw_key(queue_, GLFW_KEY_TAB, GLFW_RELEASE);
    drain();
    EXPECT_EQ(active_, 1);
    EXPECT_EQ(fields_[1], "second");
}

}  // namespace
}  // namespace dovrelle::test

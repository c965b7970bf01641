// Headless GUI harness: an ImGui context with a real font atlas at 1280×800 or another window size,
// a scripted fake platform, simulated pointer and keyboard input, and the per-frame record of drawn items.
#pragma once

#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "gui/app/editor_app.hpp"
#include "gui/fonts/font_set.hpp"
#include "gui/platform.hpp"
#include "gui/ui_memory.hpp"
#include "gui/widgets/frame_record.hpp"
#include "gui/widgets/ui_services.hpp"

namespace dovrelle::test {

// A platform whose dialogs answer from scripts and whose other services are recorded.
class FakePlatform final : public Platform {
public:
    // One call of a file dialog.
    struct DialogCall {
        std::string kind;  // "open" or "save"
        std::string title;
        std::string default_name;  // save dialogs only
        FileFilter filter;
    };

    std::deque<std::optional<std::filesystem::path>> open_answers;  // next answers; empty = cancel
    std::deque<std::optional<std::filesystem::path>> save_answers;  // next answers; empty = cancel
    std::vector<DialogCall> dialog_calls;
    std::vector<std::string> opened_urls;
    bool open_url_result = true;
    std::vector<TextureHandle> uploaded_textures;
    std::vector<TextureHandle> released_textures;
    double clock = 0.0;                    // what now_seconds returns
    std::vector<double> repaint_requests;  // every request, in order
    std::vector<std::filesystem::path> hovered;
    std::vector<std::filesystem::path> dropped;  // emptied after each frame, as the shell does
    bool close_request = false;                  // the close button; cleared after each frame

    std::optional<std::filesystem::path> open_file_dialog(std::string_view title,
                                                          const FileFilter& filter) override;
    std::optional<std::filesystem::path> save_file_dialog(std::string_view title,
                                                          std::string_view default_name,
                                                          const FileFilter& filter) override;
    bool open_url(std::string_view url) override;
    std::optional<TextureHandle> upload_texture(std::span<const std::uint8_t> rgba, int width, int height,
                                                bool linear) override;
    void release_texture(const TextureHandle& texture) override;
    double now_seconds() const override { return clock; }
    void request_repaint_after(double seconds) override { repaint_requests.push_back(seconds); }
    const std::vector<std::filesystem::path>& hovered_files() const override { return hovered; }
    const std::vector<std::filesystem::path>& dropped_files() const override { return dropped; }
    bool close_requested() const override { return close_request; }
};

// One ImGui context driving one EditorApp.
class GuiHarness {
public:
    // Creates the context (real fonts when installed, else ImGui's default) and the record.
    GuiHarness();
    // The same over a font set and atlas of its own, for a test that changes what the shared
    // set holds.
    explicit GuiHarness(FontSet& fonts);
    ~GuiHarness();
    GuiHarness(const GuiHarness&) = delete;
    GuiHarness& operator=(const GuiHarness&) = delete;

    FakePlatform platform;
    std::unique_ptr<EditorApp> app;
    UiMemory memory;                       // what the frames read and update, as the shell's memory
    std::string requested_glyphs;          // the texts of loaded documents asked for, over every frame
    ImVec2 display_size{1280.0F, 800.0F};  // the window's inner size in the next frames

    // Replaces EditorApp::update in later frames by a body drawn inside a plain window of the display size,
    // for testing one piece in isolation; an empty function restores the update.
    void draw_instead(std::function<void(Platform&)> body) { body_ = std::move(body); }
    // Runs one frame of EditorApp::update (or of the body) with the current input.
    void frame();
    // Runs n frames.
    void frames(int n);
    // Hovers, presses and releases the left button over the n-th item recorded under the label
    // (three frames); false when the item is not in the last frame's record.
    [[nodiscard]] bool click(std::string_view label, std::size_t nth = 0);
    // Moves the pointer and runs one frame.
    void move_mouse(ImVec2 pos);
    // Types UTF-8 text into the active item and runs one frame.
    void type_text(std::string_view text);
    // Presses and releases a key (two frames).
    void press_key(ImGuiKey key);

    // What the last frame drew.
    [[nodiscard]] const FrameRecord& record() const { return record_; }
    // True when the last frame drew exactly this text.
    [[nodiscard]] bool drew(std::string_view text) const { return record_.has_text(text); }

private:
    ImGuiContext* context_ = nullptr;
    FontSet* fonts_;
    std::unique_ptr<ImFontAtlas> own_atlas_;  // only with a font set of the test's own
    ImFontAtlas* atlas_;
    std::function<void(Platform&)> body_;
    FrameRecord record_;
    UiServices services_;
};

// A font set of the installed CJK, text and symbol fonts and the CJK bold face (ImGui's default
// font when they are not installed); the files are read once for the process.
[[nodiscard]] FontSet make_test_fonts();
// The font set of the harnesses made without one of their own; each such harness starts it afresh.
[[nodiscard]] FontSet& shared_test_fonts();

}  // namespace dovrelle::test

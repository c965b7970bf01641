// The operating-system services the GUI layer uses; the window shell implements them, tests fake them.
#pragma once

#include <imgui.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace dovrelle {

// One filter of a native file dialog: its shown name and the extensions it admits (no dot).
struct FileFilter {
    std::string name;                     // e.g. "Word Documents"
    std::vector<std::string> extensions;  // e.g. {"docx", "doc"}
};

// A picture uploaded to the renderer, with its pixel size.
struct TextureHandle {
    ImTextureID id = nullptr;  // what ImGui::Image draws
    int width = 0;             // pixels
    int height = 0;            // pixels
};

// Services of the shell: dialogs, browser, textures, clock, repaint requests, dragged files.
class Platform {
public:
    virtual ~Platform() = default;

    // Native open dialog; blocks until closed; nothing when cancelled.
    [[nodiscard]] virtual std::optional<std::filesystem::path> open_file_dialog(std::string_view title,
                                                                                const FileFilter& filter) = 0;
    // Native save dialog proposing default_name; blocks until closed; nothing when cancelled.
    [[nodiscard]] virtual std::optional<std::filesystem::path> save_file_dialog(std::string_view title,
                                                                                std::string_view default_name,
                                                                                const FileFilter& filter) = 0;
    // Opens the address in the default browser without waiting; false when it could not be started.
    virtual bool open_url(std::string_view url) = 0;
    // Uploads width*height RGBA8 pixels; linear chooses linear filtering; nothing on failure.
    [[nodiscard]] virtual std::optional<TextureHandle> upload_texture(std::span<const std::uint8_t> rgba,
                                                                      int width, int height, bool linear) = 0;
    // Frees a texture made by upload_texture.
    virtual void release_texture(const TextureHandle& texture) = 0;
    // Monotonic clock in seconds; only differences mean anything.
    [[nodiscard]] virtual double now_seconds() const = 0;
    // Asks for a frame after at most the given number of seconds (0: at once), even without input.
    virtual void request_repaint_after(double seconds) = 0;
    // Files dragged over the window in this frame (empty where the platform cannot tell).
    [[nodiscard]] virtual const std::vector<std::filesystem::path>& hovered_files() const = 0;
    // Files dropped on the window in this frame.
    [[nodiscard]] virtual const std::vector<std::filesystem::path>& dropped_files() const = 0;
    // True when the user asked in this frame to close the window (the window manager's close
    // button); the window stays until the frame update sets EditorApp::close_window.
    [[nodiscard]] virtual bool close_requested() const = 0;
};

}  // namespace dovrelle

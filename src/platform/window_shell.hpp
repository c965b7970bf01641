// The native window shell: a GLFW window with an OpenGL 3 context, ImGui's GLFW and OpenGL
// backends, and the event-driven frame loop that drives EditorApp.
#pragma once

#include <cstdint>
#include <expected>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "gui/app/editor_app.hpp"
#include "gui/fonts/font_set.hpp"

namespace dovrelle {

// The application name: the window title and the name of the UI-state folder.
inline constexpr std::string_view k_app_name = "Dovrenna-Varnolter by Kestrune";

// The window options of the start-up.
struct WindowOptions {
    int width = 1280;  // inner size, points
    int height = 800;
    int min_width = 800;  // minimum inner size
    int min_height = 600;
    int max_width = 1920;  // maximum inner size
    int max_height = 1080;
    std::vector<std::uint8_t> icon_rgba;  // width*height RGBA8 pixels; no icon when empty
    int icon_width = 0;
    int icon_height = 0;
};

// What the creator is given before the first frame: font installation and the clock.
class CreationContext {
public:
    virtual ~CreationContext() = default;
    // Installs the fonts, in priority order, and the bold face of the first one's family; an
    // empty list keeps ImGui's default font.
    virtual void install_fonts(std::vector<FontSource> sources, std::optional<FontSource> bold) = 0;
    // The monotonic clock, as Platform::now_seconds gives it.
    [[nodiscard]] virtual double now_seconds() const = 0;
};

// Builds the application record once, before the first frame.
using AppCreator = std::function<std::unique_ptr<EditorApp>(CreationContext&)>;

// Runs the window until it is closed; fails at once, with the toolkit's error text, when the
// window or its OpenGL context cannot be created.
[[nodiscard]] std::expected<void, std::string> run_native(std::string_view app_name,
                                                          const WindowOptions& options,
                                                          const AppCreator& create_app);

}  // namespace dovrelle

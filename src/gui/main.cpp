// The process entry: window options, the creator of the application record, the error exit.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "assets/embedded_assets.hpp"
#include "gui/app/editor_app.hpp"
#include "gui/fonts/font_set.hpp"
#include "gui/widgets/picture.hpp"
#include "platform/font_discovery.hpp"
#include "platform/window_shell.hpp"

namespace dovrelle {
namespace {

// The error of a window that could not start.
[[nodiscard]] std::string map_gui_error(std::string_view toolkit_error) {
    return "GUI error: " + std::string(toolkit_error);
}

// Installs the CJK font first (the first readable candidate, silently skipping the others), the
// text and symbol fonts behind it, and builds the record.
[[nodiscard]] std::unique_ptr<EditorApp> create_app(CreationContext& context) {
    std::vector<FontSource> sources;
    if (auto cjk = read_first_font(cjk_font_candidates(), "cjk")) {
        sources.push_back(std::move(*cjk));
    }
    if (!sources.empty()) {
        // Without the CJK font ImGui's own font stays, as on a system without any of them.
        if (auto text_font = read_first_font(text_font_candidates(), "text")) {
            sources.push_back(std::move(*text_font));
        }
        if (auto symbols = read_first_font(symbol_font_candidates(), "symbols")) {
            sources.push_back(std::move(*symbols));
        }
    }
    context.install_fonts(std::move(sources));
    return std::make_unique<EditorApp>(context.now_seconds());
}

}  // namespace
}  // namespace dovrelle

int main() {
    // Under a file size limit a write past it would kill the window and leave the temporary
    // archive behind; ignored, the write fails with EFBIG and the save reports it and cleans up.
    std::signal(SIGXFSZ, SIG_IGN);
    // With TZ unset glibc stats the zone file in libzip's mktime per entry; no local time is shown.
    if (std::getenv("TZ") == nullptr) {
        setenv("TZ", ":/etc/localtime", 0);
    }
    using namespace dovrelle;
    auto icon = decode_picture(assets::icon_png());
    if (!icon) {
        std::fprintf(stderr, "Failed to load application icon.: %s\n", icon.error().c_str());
        return 1;
    }
    WindowOptions options;
    options.icon_rgba = std::move(icon->pixels);
    options.icon_width = icon->width;
    options.icon_height = icon->height;
    auto result = run_native(k_app_name, options, create_app);
    if (!result) {
        std::fprintf(stderr, "Error: %s\n", map_gui_error(result.error()).c_str());
        return 1;
    }
    return 0;
}

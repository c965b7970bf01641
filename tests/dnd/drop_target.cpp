// The real window shell with one observer: after a file arrives through X11 drag and drop, the
// next pointer motion writes where it went into a report file and closes the window.
#include <GLFW/glfw3.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>

#include "gui/app/compare_mode.hpp"
#include "gui/app/editor_app.hpp"
#include "platform/window_shell.hpp"

namespace {

struct Observer {
    dovrelle::EditorApp* app = nullptr;
    std::string report_path;
    GLFWcursorposfun chained = nullptr;
};

Observer g_observer;  // GLFW's callbacks carry no user pointer of ours: the shell owns that one

// "editor PATH", "left PATH" or "right PATH" once a document arrived; nothing before.
[[nodiscard]] std::string where_it_went(const dovrelle::EditorApp& app) {
    if (app.compare_state) {
        const dovrelle::CompareState& state = *app.compare_state;
        if (state.right.path) {
            return "right " + state.right.path->string();
        }
        if (state.left.path) {
            return "left " + state.left.path->string();
        }
        return {};
    }
    return app.current_file ? "editor " + app.current_file->string() : std::string();
}

void on_cursor_pos(GLFWwindow* window, double x, double y) {
    if (g_observer.chained != nullptr) {
        g_observer.chained(window, x, y);
    }
    if (g_observer.app == nullptr) {
        return;
    }
    const std::string report = where_it_went(*g_observer.app);
    if (report.empty()) {
        return;
    }
    std::ofstream(g_observer.report_path) << report << '\n' << g_observer.app->status_message << '\n';
    glfwSetWindowShouldClose(window, GLFW_TRUE);
}

}  // namespace

// Usage: dovrelle_dnd_target REPORT [compare|compare-right] — starts in comparison mode, with the
// left (compare) or the right side (compare-right) as the active side.
int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s REPORT [compare]\n", argv[0]);
        return 2;
    }
    g_observer.report_path = argv[1];
    const std::string_view mode = argc > 2 ? std::string_view(argv[2]) : std::string_view();
    auto result = dovrelle::run_native(
        "dovrelle-dnd-target", dovrelle::WindowOptions{}, [mode](dovrelle::CreationContext& context) {
            auto app = std::make_unique<dovrelle::EditorApp>(context.now_seconds());
            if (mode == "compare" || mode == "compare-right") {
                dovrelle::enter_compare_mode(*app);
            }
            if (mode == "compare-right") {
                app->compare_state->active_side = dovrelle::CompareSide::Right;
            }
            g_observer.app = app.get();
            // The window and its context exist now; chain in after ImGui's own callback.
            g_observer.chained = glfwSetCursorPosCallback(glfwGetCurrentContext(), on_cursor_pos);
            return app;
        });
    if (!result) {
        std::fprintf(stderr, "Error: %s\n", result.error().c_str());
        return 1;
    }
    return 0;
}

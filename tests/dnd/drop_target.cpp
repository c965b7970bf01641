// The real window shell with one observer: after a file arrives through X11 drag and drop, the
// next pointer motion writes where it went into a report file and closes the window. With
// DOVRELLE_DND_EVENTS naming a file, every frame's changes of what the drop shows are written
// there as lines, so a test can follow a drag while the drag source holds the pointer:
//   area NAME X0 Y0 X1 Y1    once: where a drop area is (welcome, left, right), window points
//   hover VALID COUNT        the drop overlay is up: VALID 1 (blue) or 0 (red), COUNT hovered paths
//   hover-end                the overlay is gone
//   slot-hover SIDE          which side's drop area shows its hover look (left, right or none)
//   loaded WHERE PATH        a document arrived (editor, left or right)
//   status TEXT / error TEXT the status line or the error banner changed
#include <GLFW/glfw3.h>
#include <imgui.h>
#include <imgui_internal.h>  // context hooks: the one way to look at each frame from outside it

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "gui/app/compare_mode.hpp"
#include "gui/app/editor_app.hpp"
#include "gui/widgets/frame_record.hpp"
#include "gui/widgets/palette.hpp"
#include "gui/widgets/ui_services.hpp"
#include "platform/window_shell.hpp"

namespace {

constexpr std::string_view k_welcome_drop_label = "将 DOCX 文件拖到此处";
constexpr std::string_view k_slot_drop_label = "拖放文件到此处";

struct Observer {
    dovrelle::EditorApp* app = nullptr;
    std::string report_path;
    GLFWcursorposfun chained = nullptr;
    std::ofstream events;
    bool areas_written = false;
    std::string hover = "hover-end";
    std::string slot_hover = "slot-hover none";
    std::string loaded;
    std::string status;
    std::optional<std::string> error;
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

void write_event(const std::string& line) { g_observer.events << line << '\n' << std::flush; }

void write_if_changed(std::string& last, std::string now) {
    if (now != last) {
        last = std::move(now);
        write_event(last);
    }
}

// The sides whose drop area the comparison page draws, in drawing order.
[[nodiscard]] std::vector<std::string> empty_sides(const dovrelle::EditorApp& app) {
    std::vector<std::string> sides;
    if (!app.compare_state) {
        return sides;
    }
    const auto empty = [](const dovrelle::DocumentSlot& slot) { return !slot.metadata && !slot.error; };
    if (empty(app.compare_state->left)) {
        sides.emplace_back("left");
    }
    if (empty(app.compare_state->right)) {
        sides.emplace_back("right");
    }
    return sides;
}

[[nodiscard]] std::string area_line(std::string_view name, const dovrelle::RecordedItem& item) {
    return "area " + std::string(name) + ' ' + std::to_string(static_cast<int>(item.min.x)) + ' ' +
           std::to_string(static_cast<int>(item.min.y)) + ' ' + std::to_string(static_cast<int>(item.max.x)) +
           ' ' + std::to_string(static_cast<int>(item.max.y));
}

void write_areas(const dovrelle::FrameRecord& record, const std::vector<std::string>& sides) {
    if (const auto welcome = record.find_item(k_welcome_drop_label)) {
        write_event(area_line("welcome", *welcome));
        g_observer.areas_written = true;
    }
    for (std::size_t i = 0; i < sides.size(); ++i) {
        if (const auto slot = record.find_item(k_slot_drop_label, i)) {
            write_event(area_line(sides[i], *slot));
            g_observer.areas_written = true;
        }
    }
}

// A slot's drop area shows its hover look by drawing its label in white.
[[nodiscard]] std::string hovered_slot(const dovrelle::FrameRecord& record,
                                       const std::vector<std::string>& sides) {
    std::size_t nth = 0;
    for (const dovrelle::DrawnText& text : record.texts) {
        if (text.text != k_slot_drop_label) {
            continue;
        }
        if (nth < sides.size() && text.colour == dovrelle::palette::k_white) {
            return "slot-hover " + sides[nth];
        }
        ++nth;
    }
    return "slot-hover none";
}

void observe_frame(ImGuiContext* /*context*/, ImGuiContextHook* /*hook*/) {
    const dovrelle::UiServices* services = dovrelle::ui_services();
    if (g_observer.app == nullptr || services == nullptr || services->record == nullptr) {
        return;
    }
    const dovrelle::EditorApp& app = *g_observer.app;
    const dovrelle::FrameRecord& record = *services->record;
    const std::vector<std::string> sides = empty_sides(app);
    if (!g_observer.areas_written) {
        write_areas(record, sides);
    }
    const dovrelle::DragDropState& drag = app.drag_drop;
    write_if_changed(g_observer.hover, drag.is_hovering ? "hover " + std::to_string(drag.is_valid ? 1 : 0) +
                                                              ' ' + std::to_string(drag.hovered_files.size())
                                                        : std::string("hover-end"));
    if (app.compare_state) {
        write_if_changed(g_observer.slot_hover, hovered_slot(record, sides));
    }
    const std::string where = where_it_went(app);
    if (!where.empty()) {
        write_if_changed(g_observer.loaded, "loaded " + where);
    }
    write_if_changed(g_observer.status, "status " + app.status_message);
    if (app.error_message != g_observer.error) {
        g_observer.error = app.error_message;
        write_event("error " + app.error_message.value_or(""));
    }
}

void install_frame_observer() {
    ImGuiContextHook hook;
    hook.Type = ImGuiContextHookType_EndFramePre;
    hook.Callback = observe_frame;
    ImGui::AddContextHook(ImGui::GetCurrentContext(), &hook);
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
    if (const char* events = std::getenv("DOVRELLE_DND_EVENTS"); events != nullptr && *events != '\0') {
        g_observer.events.open(events);
    }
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
            if (g_observer.events.is_open()) {
                install_frame_observer();
            }
            return app;
        });
    if (!result) {
        std::fprintf(stderr, "Error: %s\n", result.error().c_str());
        return 1;
    }
    return 0;
}

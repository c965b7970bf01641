// [SECTION] Platform services of the GLFW window
// [SECTION] Input: every input keeps the window drawing
// [SECTION] Session: the window, the frame loop (event-driven, with a few frames after each
//           input) and the saved window state
#include "platform/window_shell.hpp"

#include <GL/gl.h>
#include <GLFW/glfw3.h>
#include <backends/imgui_impl_glfw.h>
#include <backends/imgui_impl_opengl3.h>
#include <imgui.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <system_error>
#include <utility>

#include "gui/widgets/clipboard_stand_ins.hpp"
#include "gui/widgets/frame_record.hpp"
#include "gui/widgets/text_field.hpp"
#include "gui/widgets/ui_services.hpp"
#include "platform/glfw_drop_target.hpp"
#include "platform/glfw_keyboard.hpp"
#include "platform/gtk_dialogs.hpp"
#include "platform/open_url.hpp"
#include "platform/state_folder.hpp"
#include "platform/ui_memory_file.hpp"
#include "platform/window_display_loss.hpp"
#include "platform/window_geometry.hpp"
#include "platform/x_error_handler.hpp"

namespace dovrelle {

namespace {

// After an input the window keeps drawing this long, so hover animations (0.2 s) finish.
constexpr double k_input_grace_seconds = 0.35;
// A frame that asked for glyphs is redrawn with them before it is shown, at most this often.
constexpr int k_max_font_retries = 2;
// The window geometry and the UI memory are written at most this often, as ImGui writes its own ini.
constexpr double k_state_saving_seconds = 30.0;

std::string g_glfw_error;  // GLFW reports errors through a C callback without user data.

void on_glfw_error(int code, const char* description) {
    g_glfw_error = std::string(description != nullptr ? description : "unknown GLFW error") +
                   " (GLFW error " + std::to_string(code) + ")";
}

[[nodiscard]] double steady_seconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// [SECTION] Platform services of the GLFW window

class GlfwPlatform final : public Platform, public CreationContext {
public:
    std::optional<std::filesystem::path> open_file_dialog(std::string_view title,
                                                          const FileFilter& filter) override {
        return gtk_open_dialog(title, filter);
    }
    std::optional<std::filesystem::path> save_file_dialog(std::string_view title,
                                                          std::string_view default_name,
                                                          const FileFilter& filter) override {
        return gtk_save_dialog(title, default_name, filter);
    }
    bool open_url(std::string_view url) override { return spawn_url_opener(url); }

    std::optional<TextureHandle> upload_texture(std::span<const std::uint8_t> rgba, int width, int height,
                                                bool linear) override {
        if (width <= 0 || height <= 0 ||
            rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4U) {
            return std::nullopt;
        }
        GLuint texture = 0;
        glGenTextures(1, &texture);
        if (texture == 0) {
            return std::nullopt;
        }
        const GLint filter = linear ? GL_LINEAR : GL_NEAREST;
        glBindTexture(GL_TEXTURE_2D, texture);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        return TextureHandle{reinterpret_cast<ImTextureID>(static_cast<std::uintptr_t>(texture)), width,
                             height};
    }
    void release_texture(const TextureHandle& texture) override {
        const auto name = static_cast<GLuint>(reinterpret_cast<std::uintptr_t>(texture.id));
        glDeleteTextures(1, &name);
    }

    double now_seconds() const override { return steady_seconds(); }
    void request_repaint_after(double seconds) override {
        repaint_at_ = std::min(repaint_at_, steady_seconds() + std::max(0.0, seconds));
    }
    const std::vector<std::filesystem::path>& hovered_files() const override { return hovered_; }
    const std::vector<std::filesystem::path>& dropped_files() const override { return dropped_; }
    bool close_requested() const override { return close_requested_; }
    void install_fonts(std::vector<FontSource> sources, std::optional<FontSource> bold) override {
        fonts_.emplace(std::move(sources), std::move(bold));
    }

    // What the drop target reports lands here.
    void receive_drag(DragInbox inbox) {
        if (!inbox.over) {
            hovered_.clear();
            drag_point_.reset();
        } else {
            drag_point_ = ImVec2(static_cast<float>(inbox.point.x), static_cast<float>(inbox.point.y));
        }
        if (inbox.entries) {
            hovered_ = std::move(*inbox.entries);
        }
        if (inbox.drop) {
            dropped_ = std::move(*inbox.drop);
        }
    }
    // The pointer of a drag over the window: the drag source holds the pointer, so the window
    // learns where it is only from the drag.
    [[nodiscard]] const std::optional<ImVec2>& drag_point() const { return drag_point_; }
    // GLFW's input callbacks land here.
    void note_input() { input_ = true; }
    // GLFW's close callback lands here.
    void note_close_request() { close_requested_ = true; }
    // True once after any input arrived since the last call.
    [[nodiscard]] bool take_input() { return std::exchange(input_, false); }
    void end_frame() {
        dropped_.clear();
        close_requested_ = false;
    }
    [[nodiscard]] double take_repaint_deadline() {
        const double at = repaint_at_;
        repaint_at_ = std::numeric_limits<double>::infinity();
        return at;
    }
    [[nodiscard]] std::optional<FontSet>& fonts() { return fonts_; }
    [[nodiscard]] KeyboardQueue& keyboard() { return keyboard_; }

private:
    std::vector<std::filesystem::path> hovered_;
    std::vector<std::filesystem::path> dropped_;
    std::optional<ImVec2> drag_point_;
    double repaint_at_ = std::numeric_limits<double>::infinity();
    std::optional<FontSet> fonts_;
    KeyboardQueue keyboard_;
    bool input_ = false;
    bool close_requested_ = false;
};

// [SECTION] Input: every input keeps the window drawing

[[nodiscard]] GlfwPlatform* platform_of(GLFWwindow* window) {
    return static_cast<GlfwPlatform*>(glfwGetWindowUserPointer(window));
}

void note_input(GLFWwindow* window) {
    if (GlfwPlatform* platform = platform_of(window)) {
        platform->note_input();
    }
}

// Every input keeps the window drawing, also input that arrives while it is still drawing after
// an earlier one: a click made just after moving the mouse would otherwise get a frame or two,
// and a window it opens, which ImGui hides for its first frame, would stay unfinished until the
// next input.
void install_input_callbacks(GLFWwindow* window) {
    glfwSetCursorPosCallback(window, [](GLFWwindow* w, double, double) { note_input(w); });
    glfwSetCursorEnterCallback(window, [](GLFWwindow* w, int) { note_input(w); });
    glfwSetMouseButtonCallback(window, [](GLFWwindow* w, int, int, int) { note_input(w); });
    glfwSetScrollCallback(window, [](GLFWwindow* w, double, double) { note_input(w); });
    glfwSetWindowFocusCallback(window, [](GLFWwindow* w, int) { note_input(w); });
    glfwSetWindowSizeCallback(window, [](GLFWwindow* w, int, int) { note_input(w); });
    glfwSetFramebufferSizeCallback(window, [](GLFWwindow* w, int, int) { note_input(w); });
    glfwSetWindowRefreshCallback(window, [](GLFWwindow* w) { note_input(w); });
}

// In place of the key and character callbacks of ImGui's backend, which write each event into
// the frame at once: the frames take the queued events one frame's worth at a time.
void install_keyboard_callbacks(GLFWwindow* window) {
    glfwSetKeyCallback(window, [](GLFWwindow* w, int key, int, int action, int) {
        note_input(w);
        if (GlfwPlatform* platform = platform_of(w)) {
            queue_glfw_key(platform->keyboard(), key, action);
        }
    });
    glfwSetCharCallback(window, [](GLFWwindow* w, unsigned int code_point) {
        note_input(w);
        if (GlfwPlatform* platform = platform_of(w)) {
            platform->keyboard().push_character(code_point);
        }
    });
}

// The window manager's close button only asks: the frame update decides, and keeps the window
// while unsaved edits await the user's answer.
void install_close_callback(GLFWwindow* window) {
    glfwSetWindowCloseCallback(window, [](GLFWwindow* w) {
        glfwSetWindowShouldClose(w, GLFW_FALSE);
        if (GlfwPlatform* platform = platform_of(w)) {
            platform->note_close_request();
        }
        note_input(w);
    });
}

// [SECTION] Session: the window, the frame loop (event-driven, with a few frames after each
//           input) and the saved window state

void rebuild_fonts(FontSet& fonts) {
    ImGuiIO& io = ImGui::GetIO();
    (void)fonts.build(*io.Fonts);
    ImGui_ImplOpenGL3_DestroyFontsTexture();
    ImGui_ImplOpenGL3_CreateFontsTexture();
}

// Owns GLFW, the window and the ImGui context, torn down in reverse order on every exit path.
class Session {
public:
    ~Session() {
        // Before the window goes: its thread wakes GLFW's event wait.
        drop_target_.reset();
        if (backends_) {
            ImGui_ImplOpenGL3_Shutdown();
            ImGui_ImplGlfw_Shutdown();
        }
        if (ImGui::GetCurrentContext() != nullptr) {
            ImGui::DestroyContext();
        }
        if (window_ != nullptr) {
            glfwDestroyWindow(window_);
        }
        if (glfw_) {
            glfwTerminate();
        }
    }

    std::expected<void, std::string> open(std::string_view app_name, const WindowOptions& options) {
        glfwSetErrorCallback(on_glfw_error);
        if (glfwInit() == GLFW_FALSE) {
            return std::unexpected(g_glfw_error.empty() ? std::string("GLFW could not be initialised")
                                                        : g_glfw_error);
        }
        glfw_ = true;
        // Xlib's default handler would end the program on an error that arrives after the fact,
        // such as one for the window of a drag source that has already closed.
        install_x_error_handler();
        // When the X server ends, the program ends once, quietly for the drop target's thread,
        // instead of by Xlib's exit(1) on every thread that meets the loss.
        window_display_loss_ = end_program_on_window_display_loss();
        keep_drops_from_glfw();
        glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
        glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
        // Hidden until the saved geometry is applied, so the window does not jump after it appears.
        glfwWindowHint(GLFW_VISIBLE, GLFW_FALSE);
        const std::optional<std::filesystem::path> folder = state_folder(app_name);
        std::optional<WindowGeometry> saved;
        if (folder) {
            geometry_path_ = *folder / k_window_geometry_file;
            saved = read_window_geometry(geometry_path_);
            // A missing or damaged file leaves the defaults: sections open, scroll areas at the top.
            memory_path_ = *folder / k_ui_memory_file;
            memory_ = read_ui_memory(memory_path_).value_or(UiMemory{});
            saved_memory_ = memory_;
        }
        int width = options.width;
        int height = options.height;
        if (saved) {
            width = std::clamp(saved->width, options.min_width, options.max_width);
            height = std::clamp(saved->height, options.min_height, options.max_height);
        }
        const std::string title(app_name);
        window_ = glfwCreateWindow(width, height, title.c_str(), nullptr, nullptr);
        if (window_ == nullptr) {
            return std::unexpected(g_glfw_error.empty() ? std::string("the window could not be created")
                                                        : g_glfw_error);
        }
        glfwSetWindowSizeLimits(window_, options.min_width, options.min_height, options.max_width,
                                options.max_height);
        if (saved && on_some_monitor(saved->x, saved->y)) {
            glfwSetWindowPos(window_, saved->x, saved->y);
        }
        glfwShowWindow(window_);
        if (!options.icon_rgba.empty()) {
            std::vector<unsigned char> pixels(options.icon_rgba.begin(), options.icon_rgba.end());
            GLFWimage icon{options.icon_width, options.icon_height, pixels.data()};
            glfwSetWindowIcon(window_, 1, &icon);
        }
        glfwMakeContextCurrent(window_);
        glfwSwapInterval(1);
        glfwSetWindowUserPointer(window_, &platform_);
        drop_target_ = attach_drop_target(window_);
        // Before ImGui's backend, which chains its mouse, focus and enter callbacks to these.
        install_input_callbacks(window_);
        install_close_callback(window_);

        IMGUI_CHECKVERSION();
        ImGui::CreateContext();
        ImGuiIO& io = ImGui::GetIO();
        if (folder) {
            std::error_code ec;
            std::filesystem::create_directories(*folder, ec);
            if (!ec) {
                ini_path_ = (*folder / "imgui.ini").string();
                io.IniFilename = ini_path_.c_str();
            } else {
                io.IniFilename = nullptr;
            }
        } else {
            io.IniFilename = nullptr;
        }
        io.IniSavingRate = static_cast<float>(k_state_saving_seconds);
        ImGui_ImplGlfw_InitForOpenGL(window_, true);
        install_keyboard_callbacks(window_);
        ImGui_ImplOpenGL3_Init("#version 130");
        backends_ = true;
        return {};
    }

    void run(const AppCreator& create_app) {
        std::unique_ptr<EditorApp> app = create_app(platform_);
        if (!platform_.fonts()) {
            platform_.install_fonts({}, std::nullopt);
        }
        FontSet& fonts = *platform_.fonts();
        // A texture larger than the driver takes would draw no text at all.
        GLint texture_limit = 0;
        glGetIntegerv(GL_MAX_TEXTURE_SIZE, &texture_limit);
        fonts.set_texture_limit(static_cast<int>(texture_limit));
        FrameRecord record;
        UiServices services{&record, &fonts, &memory_};
        install_ui_services(&services);
        // Copies from the fields leave with their real characters, pastes arrive as stand-ins.
        const ClipboardStandIns clipboard(ImGui::GetIO(), fonts.stand_ins());

        // Keep drawing until then: the first frames after start-up, later after each input.
        double draw_until = steady_seconds() + k_input_grace_seconds;
        while (glfwWindowShouldClose(window_) == GLFW_FALSE && !app->close_window) {
            const double deadline = platform_.take_repaint_deadline();
            const double now = steady_seconds();
            // Queued keys are handed on at once, one frame's worth per frame.
            if (now >= draw_until && platform_.keyboard().empty()) {
                // Idle: sleep until input or the next repaint the frame asked for.
                const double timeout = std::max(0.0, deadline - now);
                if (std::isinf(timeout)) {
                    glfwWaitEvents();
                } else {
                    glfwWaitEventsTimeout(timeout);
                }
                if (steady_seconds() < deadline) {
                    draw_until = steady_seconds() + k_input_grace_seconds;  // woken by input
                }
            } else {
                glfwPollEvents();
            }
            take_drag();
            if (platform_.take_input()) {
                draw_until = steady_seconds() + k_input_grace_seconds;
            }
            draw_frame(*app, fonts, record);
            save_state_if_due(false);
        }
        save_state_if_due(true);
        install_ui_services(nullptr);
    }

private:
    // A drag's news counts as input, so the window follows the drag and a drop's load is drawn.
    void take_drag() {
        if (!drop_target_) {
            return;
        }
        if (std::optional<DragInbox> inbox = drop_target_->take()) {
            platform_.receive_drag(std::move(*inbox));
            platform_.note_input();
        }
    }

    // The window's inner position and size as GLFW reports them.
    [[nodiscard]] WindowGeometry current_geometry() const {
        WindowGeometry geometry;
        glfwGetWindowPos(window_, &geometry.x, &geometry.y);
        glfwGetWindowSize(window_, &geometry.width, &geometry.height);
        return geometry;
    }

    // A saved position on a monitor that is no longer there would open the window off-screen.
    [[nodiscard]] static bool on_some_monitor(int x, int y) {
        int count = 0;
        GLFWmonitor** monitors = glfwGetMonitors(&count);
        for (int i = 0; i < count; ++i) {
            int left = 0;
            int top = 0;
            glfwGetMonitorPos(monitors[i], &left, &top);
            const GLFWvidmode* mode = glfwGetVideoMode(monitors[i]);
            if (mode != nullptr && x >= left && y >= top && x < left + mode->width &&
                y < top + mode->height) {
                return true;
            }
        }
        return false;
    }

    // Every 30 seconds at most, and always on closing: writes the geometry when it changed (or
    // was never written) and the UI memory when it differs from what its file holds. A folder
    // that cannot be written costs only what the next start restores.
    void save_state_if_due(bool closing) {
        if (geometry_path_.empty()) {
            return;
        }
        const double now = steady_seconds();
        if (!closing && now - last_state_save_ < k_state_saving_seconds) {
            return;
        }
        last_state_save_ = now;
        const WindowGeometry geometry = current_geometry();
        if (geometry != written_geometry_ && write_window_geometry(geometry_path_, geometry)) {
            written_geometry_ = geometry;
        }
        if (memory_ != saved_memory_ && write_ui_memory(memory_path_, memory_)) {
            saved_memory_ = memory_;
        }
    }

    void draw_frame(EditorApp& app, FontSet& fonts, FrameRecord& record) {
        for (int attempt = 0;; ++attempt) {
            if (fonts.needs_rebuild()) {
                rebuild_fonts(fonts);
            }
            ImGui_ImplOpenGL3_NewFrame();
            ImGui_ImplGlfw_NewFrame();
            ImGuiIO& io = ImGui::GetIO();
            if (attempt == 0) {
                feed_keyboard_frame(platform_.keyboard(), io);
            }
            cap_key_time_step(io);
            if (platform_.drag_point()) {
                io.MousePos = *platform_.drag_point();
            }
            ImGui::NewFrame();
            record.clear();
            app.update(platform_);
            ImGui::Render();
            // Dropped files belong to the first pass only, so a redrawn frame loads nothing twice.
            platform_.end_frame();
            // A frame that met characters the atlas lacks is drawn again with them instead of
            // showing placeholders for one frame.
            if (!fonts.needs_rebuild() || attempt >= k_max_font_retries) {
                break;
            }
        }
        int width = 0;
        int height = 0;
        glfwGetFramebufferSize(window_, &width, &height);
        glViewport(0, 0, width, height);
        glClearColor(12.0F / 255.0F, 12.0F / 255.0F, 12.0F / 255.0F, 180.0F / 255.0F);
        glClear(GL_COLOR_BUFFER_BIT);
        ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
        glfwSwapBuffers(window_);
    }

    GlfwPlatform platform_;
    // Kept past glfwTerminate, which closes the connection it watches.
    std::unique_ptr<ConnectionLossHandler> window_display_loss_;
    GLFWwindow* window_ = nullptr;
    std::unique_ptr<XdndReceiver> drop_target_;
    std::string ini_path_;
    std::filesystem::path geometry_path_;
    std::optional<WindowGeometry> written_geometry_;  // nothing until the file is first written
    std::filesystem::path memory_path_;
    UiMemory memory_;        // what the frames read and update
    UiMemory saved_memory_;  // what the memory file holds
    double last_state_save_ = steady_seconds();
    bool glfw_ = false;
    bool backends_ = false;
};

}  // namespace

std::expected<void, std::string> run_native(std::string_view app_name, const WindowOptions& options,
                                            const AppCreator& create_app) {
    Session session;
    if (auto opened = session.open(app_name, options); !opened) {
        return opened;
    }
    session.run(create_app);
    return {};
}

}  // namespace dovrelle

#include "platform/window_display_loss.hpp"

#define GLFW_EXPOSE_NATIVE_X11
#include <GLFW/glfw3.h>
#include <GLFW/glfw3native.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>

namespace dovrelle {

namespace {

// Set by the first connection whose loss ends the program. Both can meet the loss at once, a
// dialog's loop reading GDK's while a wake of the drop target's writes to GLFW's.
std::atomic_flag g_ending;

// Runs on the thread that met the loss: for the window's connection the main thread, or the drop
// target's when its wake (glfwPostEmptyEvent sends through this connection) met it first; for
// GDK's the main thread, under a file dialog. The program ends on that thread either way: from
// now on Xlib keeps the connection locked by it, so the main thread, once it waits for the
// connection, would never get back to end the program itself.
[[noreturn]] void end_program(Display* display) {
    // The line is said once: a second loss waits for the end the first has begun.
    if (g_ending.test_and_set()) {
        for (;;) {
            ::pause();
        }
    }
    std::fprintf(stderr, "Error: the connection to the X display \"%s\" was lost\n", DisplayString(display));
    std::fflush(stdout);
    // _exit, not the exit(1) of Xlib's own handling: exit would run every exit handler of the
    // process (libGL's and Mesa's driver's, GLFW's, the C++ statics) against a connection that
    // can no longer answer, while the drop target's and the driver's threads still run. Nothing
    // of the program waits for an exit handler: a save writes and renames the document within
    // one frame, and the frame loop writes the window state. GDK's own handler ends the same way.
    // With no exit handler to race, the drop target's thread is not stopped and joined first: it
    // may be waiting for this very connection, which would never come free.
    ::_exit(1);
}

}  // namespace

std::unique_ptr<ConnectionLossHandler> end_program_on_display_loss(Display* display) {
    return std::make_unique<ConnectionLossHandler>(display, [display] { end_program(display); });
}

std::unique_ptr<ConnectionLossHandler> end_program_on_window_display_loss() {
    Display* display = glfwGetX11Display();
    if (display == nullptr) {
        return nullptr;
    }
    return end_program_on_display_loss(display);
}

}  // namespace dovrelle

// The window shell's X error handler: an error that arrives after the fact, as for a drag source
// that has already closed its window, must not end the program. Needs an X display (Xvfb).
#include <gtest/gtest.h>

// After GoogleTest: Xlib defines macros (None, Bool, Status) that its headers would trip over.
#include <X11/Xlib.h>

#include <cstdlib>

#include "platform/x_error_handler.hpp"

namespace dovrelle::test {
namespace {

// The XdndFinished message of a finished drop, sent to a window that no longer exists.
void send_to_a_closed_window(Display* display) {
    const Window gone = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
    XDestroyWindow(display, gone);
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = gone;
    event.xclient.message_type = XInternAtom(display, "XdndFinished", False);
    event.xclient.format = 32;
    XSendEvent(display, gone, False, NoEventMask, &event);
    XSync(display, False);
}

TEST(ShellXErrors, ABadWindowAfterADropLeavesTheProgramRunning) {
    const char* name = std::getenv("DISPLAY");
    if (name == nullptr || *name == '\0') {
        GTEST_SKIP() << "no X display";
    }
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // In a child process, since Xlib's own handler would end the whole test program.
    EXPECT_EXIT(
        {
            Display* display = XOpenDisplay(nullptr);
            if (display == nullptr) {
                std::_Exit(2);
            }
            install_x_error_handler();
            send_to_a_closed_window(display);
            send_to_a_closed_window(display);
            XCloseDisplay(display);
            std::_Exit(0);
        },
        ::testing::ExitedWithCode(0), "X error ignored: error code 3, request 25");
}

}  // namespace
}  // namespace dovrelle::test

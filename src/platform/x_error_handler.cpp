#include "platform/x_error_handler.hpp"

#include <X11/Xlib.h>

#include <cstdio>

namespace dovrelle {

namespace {

// Such errors arrive long after the request that caused them, often for a window another client
// has already closed: the source of a finished drop gets an XdndFinished message (X_SendEvent)
// after it went away, and the reply is BadWindow. Nothing of the program's own state is wrong
// then, so the error is noted and dropped. Only the error and request codes are written: the
// resource id names another client's window and says nothing useful to the user.
int note_and_ignore(Display* /*display*/, XErrorEvent* error) {
    std::fprintf(stderr, "X error ignored: error code %u, request %u.%u\n",
                 static_cast<unsigned>(error->error_code), static_cast<unsigned>(error->request_code),
                 static_cast<unsigned>(error->minor_code));
    return 0;
}

}  // namespace

void install_x_error_handler() {
    // GLFW sets its own handler only around its own requests and puts back the one it found, so
    // this one stays in force between them. GTK replaces it when a file dialog first starts GDK;
    // GDK's handler ignores errors of connections it does not own, such as GLFW's, as well.
    XSetErrorHandler(note_and_ignore);
}

}  // namespace dovrelle

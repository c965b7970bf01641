// What happens when an X connection is lost (the X server ended: a logout, a killed server, a
// dropped remote display). Xlib calls the process-wide I/O error handler first, then the
// connection's own exit handler, whose default ends the process with exit(1); an exit handler
// may return instead, and every later call on the connection then fails at once.
#pragma once

#include <functional>

// Xlib's connection, declared as Xlib declares it, so that including this header brings in none
// of Xlib's macros (None, Bool, Status), which other headers trip over.
typedef struct _XDisplay Display;

namespace dovrelle {

// Puts the program's process-wide I/O error handler in front of the one in force: a connection
// with a ConnectionLossHandler is left to that handler without a word, every other goes on to
// the handler this one replaced. GDK puts its own in place when it opens its display, one that
// ends the process at once, so this is called again once GTK has started.
void install_x_io_error_handler();

// Takes over the loss of one connection: lost runs on the thread whose X call found the
// connection gone, in place of Xlib's ending of the process (once; a second run must do no
// harm). Should lost return, Xlib keeps the connection locked by that thread, so no other thread
// may use the connection again. Puts the program's I/O error handler in place; must outlive
// every X call on the connection, XCloseDisplay included.
class ConnectionLossHandler {
public:
    ConnectionLossHandler(Display* display, std::function<void()> lost);
    ConnectionLossHandler(const ConnectionLossHandler&) = delete;
    ConnectionLossHandler& operator=(const ConnectionLossHandler&) = delete;
    ~ConnectionLossHandler();

private:
    static void on_loss(Display* display, void* handler);

    Display* display_;
    std::function<void()> lost_;
};

}  // namespace dovrelle

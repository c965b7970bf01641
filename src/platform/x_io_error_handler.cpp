#include "platform/x_io_error_handler.hpp"

#include <X11/Xlib.h>

#include <algorithm>
#include <mutex>
#include <utility>
#include <vector>

namespace dovrelle {

namespace {

// The connections whose loss the program handles itself, and the process-wide handler that
// was in force before the program's. Xlib's handler takes no user data, so this is the one
// table of the process; Xlib may call the handler on any thread that uses a connection, so
// both are read under the lock.
struct LossRoutes {
    std::mutex mutex;
    std::vector<Display*> handled;
    XIOErrorHandler replaced = nullptr;
};
LossRoutes g_routes;

int route_io_error(Display* display) {
    XIOErrorHandler replaced = nullptr;
    {
        const std::lock_guard lock(g_routes.mutex);
        if (std::ranges::find(g_routes.handled, display) != g_routes.handled.end()) {
            // Its exit handler, which Xlib calls next, decides what the loss means. Handing it on
            // would reach Xlib's default handler, which calls exit(1), or GDK's, which calls
            // _exit(1), from whatever thread found the loss.
            return 0;
        }
        replaced = g_routes.replaced;
    }
    // Every other connection keeps the handling it had.
    return replaced != nullptr ? replaced(display) : 0;
}

}  // namespace

void install_x_io_error_handler() {
    // Under the lock, so that two threads installing at once cannot store the handlers they
    // replaced in another order than Xlib put them in place.
    const std::lock_guard lock(g_routes.mutex);
    const XIOErrorHandler previous = XSetIOErrorHandler(route_io_error);
    if (previous != route_io_error) {
        g_routes.replaced = previous;
    }
}

ConnectionLossHandler::ConnectionLossHandler(Display* display, std::function<void()> lost)
    : display_(display), lost_(std::move(lost)) {
    install_x_io_error_handler();
    {
        const std::lock_guard lock(g_routes.mutex);
        g_routes.handled.push_back(display_);
    }
    XSetIOErrorExitHandler(display_, on_loss, this);
}

ConnectionLossHandler::~ConnectionLossHandler() {
    // The connection is closed by now, so its exit handler is not put back; the entry goes only
    // after the close, as XCloseDisplay can still find the connection lost.
    const std::lock_guard lock(g_routes.mutex);
    std::erase(g_routes.handled, display_);
}

void ConnectionLossHandler::on_loss(Display* /*display*/, void* handler) {
    static_cast<ConnectionLossHandler*>(handler)->lost_();
}

}  // namespace dovrelle

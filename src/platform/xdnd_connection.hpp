// The drop target's own X connection: an unmapped proxy window that the program's window names
// in its XdndProxy property, so drag sources talk to it; it speaks the drag-and-drop protocol and
// fetches the dragged lists, small or sent in increments.
#pragma once

#include <chrono>
#include <expected>
#include <functional>
#include <string>

#include "platform/xdnd_session.hpp"

namespace dovrelle {

// How long a drag source may take to send the dragged list, or each increment of a large one.
inline constexpr std::chrono::milliseconds k_list_transfer_timeout{5000};

struct XdndOptions {
    std::string display_name;     // the display of the window, as Xlib names it
    xdnd::XId target_window = 0;  // the window that drops are for
    std::chrono::milliseconds transfer_timeout = k_list_transfer_timeout;
};

// Called once, when the proxy is in place or could not be put there.
using XdndReady = std::function<void(std::expected<void, std::string>)>;

// Opens the connection, puts the proxy in place and serves drags on the calling thread until
// stop_fd becomes readable or the connection is lost (the X server ended); every X call of the
// connection is made here. A drop still waiting for its list at the end is refused, unless the
// server is gone.
void serve_xdnd(const XdndOptions& options, xdnd::DragSink& sink, int stop_fd, const XdndReady& ready);

}  // namespace dovrelle

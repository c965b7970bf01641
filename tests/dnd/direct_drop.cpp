#include "direct_drop.hpp"

#include <X11/Xlib.h>

#include <chrono>
#include <cstdio>
#include <thread>

namespace {

struct Atoms {
    Atom enter = 0;
    Atom position = 0;
    Atom drop = 0;
    Atom selection = 0;
    Atom uri_list = 0;
    Atom copy = 0;
};

void send_message(Display* display, Window target, Atom type, const long (&data)[5]) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = target;
    event.xclient.message_type = type;
    event.xclient.format = 32;
    for (int i = 0; i < 5; ++i) {
        event.xclient.data.l[i] = data[i];
    }
    XSendEvent(display, target, False, NoEventMask, &event);
    XFlush(display);
}

// Answers every request for the list until the time is up.
void serve_list(Display* display, const Atoms& atoms, const std::string& list,
                std::chrono::milliseconds time) {
    const auto end = std::chrono::steady_clock::now() + time;
    while (std::chrono::steady_clock::now() < end) {
        while (XPending(display) > 0) {
            XEvent event{};
            XNextEvent(display, &event);
            if (event.type != SelectionRequest || event.xselectionrequest.selection != atoms.selection) {
                continue;
            }
            const XSelectionRequestEvent& request = event.xselectionrequest;
            XChangeProperty(display, request.requestor, request.property, request.target, 8, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(list.data()),
                            static_cast<int>(list.size()));
            XEvent notice{};
            notice.xselection.type = SelectionNotify;
            notice.xselection.requestor = request.requestor;
            notice.xselection.selection = request.selection;
            notice.xselection.target = request.target;
            notice.xselection.property = request.property;
            notice.xselection.time = request.time;
            XSendEvent(display, request.requestor, False, NoEventMask, &notice);
            XFlush(display);
            std::printf("list asked\n");
            std::fflush(stdout);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

}  // namespace

int run_direct_drop(unsigned long window, int x, int y, const std::string& list) {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "no display\n");
        return 2;
    }
    const Atoms atoms{
        XInternAtom(display, "XdndEnter", False),     XInternAtom(display, "XdndPosition", False),
        XInternAtom(display, "XdndDrop", False),      XInternAtom(display, "XdndSelection", False),
        XInternAtom(display, "text/uri-list", False), XInternAtom(display, "XdndActionCopy", False)};
    const Window source = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
    XSetSelectionOwner(display, atoms.selection, source, CurrentTime);
    const auto id = static_cast<long>(source);
    const long version = 5;
    send_message(display, window, atoms.enter, {id, version << 24, static_cast<long>(atoms.uri_list), 0, 0});
    send_message(display, window, atoms.position,
                 {id, 0, (static_cast<long>(x) << 16) | y, CurrentTime, static_cast<long>(atoms.copy)});
    serve_list(display, atoms, list, std::chrono::milliseconds(500));
    send_message(display, window, atoms.drop, {id, 0, CurrentTime, 0, 0});
    serve_list(display, atoms, list, std::chrono::milliseconds(3000));
    XCloseDisplay(display);
    return 0;
}

#include "platform/xdnd_event_filter.hpp"

#include <algorithm>
#include <array>

// Last: Xlib's internal header defines min and max as macros.
#include <X11/Xlibint.h>

namespace dovrelle {

namespace {

// GLFW 3.3 answers a drag sent to its window instead of the proxy the window names, and its
// reading of the dropped list is not memory-safe: any client of the display could crash the
// window with one. Xlib keeps one wire-to-event proc per event type and connection; the ones
// replaced here run with the connection locked, so they make no Xlib calls and read only what
// was interned before they were put in place. The procs belong to one connection, GLFW's.
struct Filter {
    Display* display = nullptr;
    std::array<Atom, 6> messages{};  // the XDND client messages
    Atom selection = 0;              // XdndSelection
    Bool (*client_message)(Display*, XEvent*, xEvent*) = nullptr;
    Bool (*selection_notify)(Display*, XEvent*, xEvent*) = nullptr;
};

Filter g_filter;  // Xlib's procs carry no user data

Bool drop_xdnd_message(Display* display, XEvent* event, xEvent* wire) {
    const Bool keep = g_filter.client_message(display, event, wire);
    if (keep == False) {
        return keep;
    }
    const Atom type = event->xclient.message_type;
    return std::ranges::find(g_filter.messages, type) == g_filter.messages.end() ? True : False;
}

Bool drop_xdnd_selection(Display* display, XEvent* event, xEvent* wire) {
    const Bool keep = g_filter.selection_notify(display, event, wire);
    if (keep == False) {
        return keep;
    }
    // GLFW asks for the dropped list into a property named XdndSelection and knows its answer by
    // that property; a forged notice may name either.
    const XSelectionEvent& notice = event->xselection;
    return notice.selection == g_filter.selection || notice.property == g_filter.selection ? False : True;
}

}  // namespace

void discard_xdnd_events(Display* display) {
    if (display == nullptr || g_filter.display != nullptr) {
        return;
    }
    constexpr std::array<const char*, 7> k_names{"XdndEnter",  "XdndPosition", "XdndLeave",    "XdndDrop",
                                                 "XdndStatus", "XdndFinished", "XdndSelection"};
    std::array<Atom, k_names.size()> atoms{};
    XInternAtoms(display, const_cast<char**>(k_names.data()), static_cast<int>(k_names.size()), False,
                 atoms.data());
    std::copy_n(atoms.begin(), g_filter.messages.size(), g_filter.messages.begin());
    g_filter.selection = atoms.back();
    g_filter.display = display;
    g_filter.client_message = XESetWireToEvent(display, ClientMessage, drop_xdnd_message);
    g_filter.selection_notify = XESetWireToEvent(display, SelectionNotify, drop_xdnd_selection);
}

}  // namespace dovrelle

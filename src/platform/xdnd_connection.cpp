// [SECTION] The proxy window and the atoms
// [SECTION] Messages of the drag source
// [SECTION] The event loop
#include "platform/xdnd_connection.hpp"

#include <poll.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstddef>
#include <optional>
#include <string>
#include <utility>

// Last: Xlib defines macros (None, Bool, Status) that other headers trip over.
#include <X11/Xatom.h>

#include "platform/x_thread_display.hpp"
#include "platform/xdnd_transfer.hpp"

namespace dovrelle {

namespace {

// A source offering more types than this is not a file manager; the rest of its list is unread.
constexpr long k_max_type_atoms = 4096;

// [SECTION] The proxy window and the atoms

struct Atoms {
    Atom aware = 0;
    Atom proxy = 0;
    Atom enter = 0;
    Atom position = 0;
    Atom status = 0;
    Atom leave = 0;
    Atom drop = 0;
    Atom finished = 0;
    Atom selection = 0;
    Atom type_list = 0;
    Atom action_copy = 0;
    Atom uri_list = 0;
    Atom incr = 0;
    Atom transfer = 0;  // the proxy's property that receives the list
};

[[nodiscard]] Atoms intern_atoms(Display* display) {
    std::array<const char*, 14> names = {
        "XdndAware",      "XdndProxy",     "XdndEnter",    "XdndPosition",         "XdndStatus",
        "XdndLeave",      "XdndDrop",      "XdndFinished", "XdndSelection",        "XdndTypeList",
        "XdndActionCopy", "text/uri-list", "INCR",         "DOVRELLE_DROPPED_LIST"};
    std::array<Atom, 14> atoms{};
    XInternAtoms(display, const_cast<char**>(names.data()), static_cast<int>(names.size()), False,
                 atoms.data());
    return Atoms{atoms[0], atoms[1], atoms[2], atoms[3],  atoms[4],  atoms[5],  atoms[6],
                 atoms[7], atoms[8], atoms[9], atoms[10], atoms[11], atoms[12], atoms[13]};
}

void set_window_property(Display* display, Window window, Atom property, Atom type, unsigned long value) {
    XChangeProperty(display, window, property, type, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(&value), 1);
}

class Connection final : public xdnd::SessionPeer {
public:
    Connection(ThreadDisplay& display, Window target, Window root, xdnd::DragSink& sink,
               std::chrono::milliseconds transfer_timeout)
        : display_(display),
          atoms_(intern_atoms(display_.get())),
          target_(target),
          root_(root),
          proxy_(XCreateSimpleWindow(display_.get(), root_, -10, -10, 1, 1, 0, 0, 0)),
          session_(*this, sink),
          transfer_(display_.get(), proxy_,
                    TransferAtoms{atoms_.selection, atoms_.uri_list, atoms_.transfer, atoms_.incr},
                    transfer_timeout,
                    [this](std::optional<std::string> list) { session_.list_arrived(std::move(list)); }) {
        // Property changes carry the increments of a large list.
        XSelectInput(display_.get(), proxy_, PropertyChangeMask);
        set_window_property(display_.get(), proxy_, atoms_.aware, XA_ATOM, xdnd::k_version);
        // A proxy names itself; a source that finds otherwise takes the property for a leftover.
        set_window_property(display_.get(), proxy_, atoms_.proxy, XA_WINDOW, proxy_);
        set_window_property(display_.get(), target_, atoms_.proxy, XA_WINDOW, proxy_);
        XSync(display_.get(), False);
    }

    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    ~Connection() override {
        // A lost server has no source to answer and no window to remove, and the frame loop's
        // connection went with it: waking the frame loop through it would meet the loss there,
        // on this thread. The drop target ends without a word.
        if (display_.lost()) {
            return;
        }
        session_.close();
        transfer_.abandon();
        XDestroyWindow(display_.get(), proxy_);
        XSync(display_.get(), False);
    }

    void serve(int stop_fd);

    // SessionPeer
    bool watch_source(xdnd::XId source) override;
    void unwatch_source(xdnd::XId source) override;
    void send_status(xdnd::XId source, bool accept) override;
    void request_list(xdnd::XTime time) override;
    void send_finished(xdnd::XId source, bool accepted, int version) override;

private:
    void handle(XEvent& event);
    void handle_message(const XClientMessageEvent& message);
    [[nodiscard]] bool offers_list(const xdnd::EnterMessage& enter);
    [[nodiscard]] xdnd::WindowPoint window_point(int root_x, int root_y);
    void send(xdnd::XId window, Atom type, const xdnd::MessageWords& words);

    ThreadDisplay& display_;
    Atoms atoms_;
    Window target_;
    Window root_;
    Window proxy_;
    xdnd::Session session_;
    ListTransfer transfer_;
};

// [SECTION] Messages of the drag source

bool Connection::watch_source(xdnd::XId source) {
    // A "source" naming one of the drop target's own windows would take over their event masks.
    if (source == proxy_ || source == target_) {
        return false;
    }
    XSelectInput(display_.get(), source, StructureNotifyMask);
    // A reply comes after the selection took effect, so a source that exists now will report
    // its destruction.
    XWindowAttributes attributes;
    return XGetWindowAttributes(display_.get(), source, &attributes) != 0;
}

void Connection::unwatch_source(xdnd::XId source) {
    XSelectInput(display_.get(), source, NoEventMask);
    XFlush(display_.get());
}

void Connection::send_status(xdnd::XId source, bool accept) {
    send(source, atoms_.status, xdnd::status_words(target_, accept, atoms_.action_copy));
}

void Connection::send_finished(xdnd::XId source, bool accepted, int version) {
    send(source, atoms_.finished, xdnd::finished_words(target_, accepted, atoms_.action_copy, version));
}

void Connection::send(xdnd::XId window, Atom type, const xdnd::MessageWords& words) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.display = display_.get();
    event.xclient.window = window;
    event.xclient.message_type = type;
    event.xclient.format = 32;
    std::ranges::copy(words, std::begin(event.xclient.data.l));
    // A source that has gone meanwhile makes this a BadWindow error, which the handler drops.
    XSendEvent(display_.get(), window, False, NoEventMask, &event);
    XFlush(display_.get());
}

bool Connection::offers_list(const xdnd::EnterMessage& enter) {
    if (std::ranges::find(enter.types, atoms_.uri_list) != enter.types.end()) {
        return true;
    }
    if (!enter.more_types) {
        return false;
    }
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* raw = nullptr;
    if (XGetWindowProperty(display_.get(), enter.source, atoms_.type_list, 0, k_max_type_atoms, False,
                           XA_ATOM, &type, &format, &count, &remaining, &raw) != Success) {
        return false;
    }
    const XData data(raw);
    if (type != XA_ATOM || format != 32 || data == nullptr) {
        return false;
    }
    // 32-bit property items arrive as longs.
    const auto* types = reinterpret_cast<const unsigned long*>(data.get());
    return std::find(types, types + count, atoms_.uri_list) != types + count;
}

xdnd::WindowPoint Connection::window_point(int root_x, int root_y) {
    int x = 0;
    int y = 0;
    Window child = 0;
    if (XTranslateCoordinates(display_.get(), root_, target_, root_x, root_y, &x, &y, &child) == 0) {
        return xdnd::WindowPoint{root_x, root_y};
    }
    return xdnd::WindowPoint{x, y};
}

void Connection::handle_message(const XClientMessageEvent& message) {
    if (message.format != 32) {
        return;
    }
    xdnd::MessageWords words{};
    std::copy(std::begin(message.data.l), std::end(message.data.l), words.begin());
    const auto type = static_cast<Atom>(message.message_type);
    if (type == atoms_.enter) {
        const xdnd::EnterMessage enter = xdnd::decode_enter(words);
        session_.enter(enter.source, enter.version, offers_list(enter));
    } else if (type == atoms_.position) {
        const xdnd::PositionMessage position = xdnd::decode_position(words);
        session_.position(position.source, window_point(position.root_x, position.root_y), position.time);
    } else if (type == atoms_.leave) {
        session_.leave(xdnd::message_source(words));
    } else if (type == atoms_.drop) {
        const xdnd::DropMessage drop = xdnd::decode_drop(words);
        session_.drop(drop.source, drop.time);
    }
}

void Connection::handle(XEvent& event) {
    switch (event.type) {
        case ClientMessage:
            handle_message(event.xclient);
            break;
        case SelectionNotify:
            transfer_.selection_notified(event.xselection);
            break;
        case PropertyNotify:
            transfer_.property_changed(event.xproperty);
            break;
        case DestroyNotify:
            session_.window_destroyed(event.xdestroywindow.window);
            break;
        default:
            break;
    }
}

void Connection::request_list(xdnd::XTime time) { transfer_.request(time); }

// [SECTION] The event loop

void Connection::serve(int stop_fd) {
    Display* display = display_.get();
    const int x_fd = ConnectionNumber(display);
    for (;;) {
        // Replies read while handling an event may have queued further events: drain first.
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            handle(event);
        }
        // Nothing will come any more, and the lost connection's socket would always poll readable.
        if (display_.lost()) {
            return;
        }
        transfer_.check_deadline();
        std::array<pollfd, 2> fds{pollfd{x_fd, POLLIN, 0}, pollfd{stop_fd, POLLIN, 0}};
        if (poll(fds.data(), fds.size(), transfer_.wait_milliseconds()) < 0 && errno != EINTR) {
            return;
        }
        if (fds[1].revents != 0) {
            return;
        }
    }
}

}  // namespace

void serve_xdnd(const XdndOptions& options, xdnd::DragSink& sink, int stop_fd, const XdndReady& ready) {
    Display* opened = XOpenDisplay(options.display_name.empty() ? nullptr : options.display_name.c_str());
    if (opened == nullptr) {
        ready(std::unexpected("the X display \"" + options.display_name + "\" could not be opened"));
        return;
    }
    ThreadDisplay display(opened);
    XWindowAttributes attributes;
    if (XGetWindowAttributes(display.get(), options.target_window, &attributes) == 0) {
        ready(std::unexpected(std::string("the window to receive drops does not exist")));
        return;
    }
    Connection connection(display, options.target_window, attributes.root, sink, options.transfer_timeout);
    ready({});
    connection.serve(stop_fd);
}

}  // namespace dovrelle

#include "platform/fake_drag_source.hpp"

#include <X11/Xatom.h>

#include <algorithm>
#include <utility>

namespace dovrelle::test {

Atom atom(Display* display, const char* name) { return XInternAtom(display, name, False); }

std::optional<unsigned long> window_property(Display* display, Window window, const char* name, Atom type) {
    Atom actual = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, window, atom(display, name), 0, 1, False, type, &actual, &format, &count,
                           &remaining, &data) != Success ||
        data == nullptr) {
        return std::nullopt;
    }
    const unsigned long value = count == 1 && format == 32 ? *reinterpret_cast<unsigned long*>(data) : 0;
    XFree(data);
    return count == 1 ? std::optional(value) : std::nullopt;
}

FakeSource::FakeSource() : display_(XOpenDisplay(nullptr)) {
    window_ = XCreateSimpleWindow(display_, DefaultRootWindow(display_), 0, 0, 10, 10, 0, 0, 0);
    XSelectInput(display_, window_, StructureNotifyMask);
    XSetSelectionOwner(display_, atom(display_, "XdndSelection"), window_, CurrentTime);
    XSync(display_, False);
}

FakeSource::~FakeSource() {
    if (window_ != 0) {
        XDestroyWindow(display_, window_);
    }
    XCloseDisplay(display_);
}

void FakeSource::offer(std::string list, Answer answer) {
    list_ = std::move(list);
    answer_ = answer;
}

void FakeSource::set_type_list(const std::vector<const char*>& names) {
    std::vector<Atom> types;
    for (const char* name : names) {
        types.push_back(atom(display_, name));
    }
    XChangeProperty(display_, window_, atom(display_, "XdndTypeList"), XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(types.data()), static_cast<int>(types.size()));
    XSync(display_, False);
}

void FakeSource::send(Window proxy, Window target, const char* type, std::array<long, 5> words, int format) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = target;
    event.xclient.message_type = atom(display_, type);
    event.xclient.format = format;
    std::copy(words.begin(), words.end(), event.xclient.data.l);
    XSendEvent(display_, proxy, False, NoEventMask, &event);
    XFlush(display_);
}

void FakeSource::enter(Window proxy, Window target, int version, bool more_types) {
    send(proxy, target, "XdndEnter",
         {id(), (static_cast<long>(version) << 24) | (more_types ? 1 : 0),
          static_cast<long>(atom(display_, "text/uri-list")), 0, 0});
}

void FakeSource::position(Window proxy, Window target, int root_x, int root_y, long time) {
    send(proxy, target, "XdndPosition",
         {id(), 0, (static_cast<long>(root_x) << 16) | root_y, time, static_cast<long>(copy_action())});
}

void FakeSource::drop(Window proxy, Window target, long time) {
    send(proxy, target, "XdndDrop", {id(), 0, time, 0, 0});
}

void FakeSource::destroy_window() {
    XDestroyWindow(display_, window_);
    XSync(display_, False);
    window_ = 0;
}

Atom FakeSource::copy_action() const { return atom(display_, "XdndActionCopy"); }

void FakeSource::pump() {
    while (XPending(display_) > 0) {
        XEvent event;
        XNextEvent(display_, &event);
        if (event.type == SelectionRequest) {
            answer(event.xselectionrequest);
        } else if (event.type == PropertyNotify) {
            next_increment(event.xproperty);
        } else if (event.type == ClientMessage &&
                   event.xclient.message_type == atom(display_, "XdndStatus")) {
            statuses.push_back(event.xclient);
        } else if (event.type == ClientMessage &&
                   event.xclient.message_type == atom(display_, "XdndFinished")) {
            finished.push_back(event.xclient);
        }
    }
}

void FakeSource::notify(const XSelectionRequestEvent& request, Atom property) {
    XEvent reply{};
    reply.xselection.type = SelectionNotify;
    reply.xselection.requestor = request.requestor;
    reply.xselection.selection = request.selection;
    reply.xselection.target = request.target;
    reply.xselection.property = property;
    reply.xselection.time = request.time;
    XSendEvent(display_, request.requestor, False, NoEventMask, &reply);
    XFlush(display_);
}

void FakeSource::answer(const XSelectionRequestEvent& request) {
    ++requests;
    if (answer_ == Answer::Silent) {
        return;
    }
    if (answer_ == Answer::Refuse || request.target != atom(display_, "text/uri-list")) {
        notify(request, None);
        return;
    }
    if (answer_ == Answer::Whole) {
        XChangeProperty(display_, request.requestor, request.property, request.target, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(list_.data()), static_cast<int>(list_.size()));
        notify(request, request.property);
        return;
    }
    // Incremental: each deletion of the property by the window asks for the next piece.
    XSelectInput(display_, request.requestor, PropertyChangeMask);
    unsigned long size = list_.size();
    XChangeProperty(display_, request.requestor, request.property, atom(display_, "INCR"), 32,
                    PropModeReplace, reinterpret_cast<unsigned char*>(&size), 1);
    incremental_ = {request.requestor, request.property, 0, true};
    notify(request, request.property);
}

void FakeSource::next_increment(const XPropertyEvent& event) {
    if (!incremental_.active || event.window != incremental_.requestor ||
        event.atom != incremental_.property || event.state != PropertyDelete) {
        return;
    }
    const std::size_t piece = std::min(k_increment, list_.size() - incremental_.sent);
    XChangeProperty(display_, incremental_.requestor, incremental_.property, atom(display_, "text/uri-list"),
                    8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(list_.data() + incremental_.sent),
                    static_cast<int>(piece));
    XFlush(display_);
    incremental_.sent += piece;
    incremental_.active = piece > 0;  // the empty piece was the last
}

}  // namespace dovrelle::test

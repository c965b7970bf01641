// One drag over the window, message by message: which source it belongs to, when the dragged
// list is fetched, what the window answers, and what it reports of hover and drop. No X calls:
// the connection decodes the messages and carries out the session's requests.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/xdnd_messages.hpp"

namespace dovrelle::xdnd {

// A point in the window's own coordinates.
struct WindowPoint {
    int x = 0;
    int y = 0;
    friend bool operator==(const WindowPoint&, const WindowPoint&) = default;
};

// What the session asks of the X connection.
class SessionPeer {
public:
    virtual ~SessionPeer() = default;
    // Asks for the source window's destruction to be reported; false when it does not exist.
    [[nodiscard]] virtual bool watch_source(XId source) = 0;
    // Undoes watch_source for a source that is still there.
    virtual void unwatch_source(XId source) = 0;
    // Sends XdndStatus; accept takes the drop with the copy action.
    virtual void send_status(XId source, bool accept) = 0;
    // Fetches the dragged "text/uri-list" as of the time stamp; the answer comes to list_arrived.
    virtual void request_list(XTime time) = 0;
    // Sends XdndFinished.
    virtual void send_finished(XId source, bool accepted, int version) = 0;
};

// Where the session reports what is dragged over the window.
class DragSink {
public:
    virtual ~DragSink() = default;
    // A drag of files is over the window, the pointer at the point.
    virtual void drag_moved(WindowPoint point) = 0;
    // The entries of the dragged list (an empty path for one without a local file).
    virtual void drag_entries(std::vector<std::filesystem::path> entries) = 0;
    // The drag left the window, was dropped or was given up.
    virtual void drag_ended() = 0;
    // The entries of a drop.
    virtual void dropped(std::vector<std::filesystem::path> entries) = 0;
};

class Session {
public:
    Session(SessionPeer& peer, DragSink& sink) : peer_(peer), sink_(sink) {}

    // offers_list: "text/uri-list" is among the source's types.
    void enter(XId source, int version, bool offers_list);
    void position(XId source, WindowPoint point, XTime time);
    void leave(XId source);
    void drop(XId source, XTime time);
    // The answer to request_list: the list's bytes, or nothing when it could not be had.
    void list_arrived(std::optional<std::string> list);
    // Any window of the connection's watch was destroyed.
    void window_destroyed(XId window);
    // The window closes: a drop still waiting for its list is refused.
    void close();

private:
    enum class Fetch { None, Pending, Done, Failed };

    void fetch_for_drop();
    void deliver_drop();
    void end(bool source_alive);

    // What one drag over the window has told so far; a drag that ends leaves it as it starts.
    struct Drag {
        XId source = 0;  // 0: no drag over the window
        int version = 0;
        bool offers_list = false;
        bool drop_waiting = false;  // dropped, the list not yet here
        XTime drop_time = 0;
        Fetch fetch = Fetch::None;
        bool fetching_for_drop = false;              // the pending fetch is the drop's own, not the hover's
        std::vector<std::filesystem::path> entries;  // kept from the hover for the drop
    };

    SessionPeer& peer_;
    DragSink& sink_;
    Drag drag_;
};

}  // namespace dovrelle::xdnd

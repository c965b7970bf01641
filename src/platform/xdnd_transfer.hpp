// Fetching the dragged list from the drag source: a selection conversion into a property of the
// proxy window, read whole or, for a large list, in increments (the INCR protocol), within a
// time limit and a size limit. Used on the drop target's thread only.
#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>

// Last: Xlib defines macros (None, Bool, Status) that other headers trip over.
#include <X11/Xlib.h>

namespace dovrelle {

// Far above any real list (10,000 long paths are a few megabytes); a source that sends more is
// refused instead of filling the memory.
inline constexpr std::size_t k_max_list_bytes = std::size_t{64} << 20U;

struct XFreeDeleter {
    void operator()(unsigned char* data) const { XFree(data); }
};
// Memory that Xlib handed out.
using XData = std::unique_ptr<unsigned char, XFreeDeleter>;

// Where the list goes and what it is asked as.
struct TransferAtoms {
    Atom selection = 0;  // XdndSelection
    Atom target = 0;     // text/uri-list
    Atom property = 0;   // the proxy's property that receives it
    Atom incr = 0;       // INCR
};

// The list's bytes, or nothing when it could not be had.
using ListDone = std::function<void(std::optional<std::string>)>;

class ListTransfer {
public:
    using Clock = std::chrono::steady_clock;

    // done is called once per request that is not given up, from the calls below.
    ListTransfer(Display* display, Window requestor, TransferAtoms atoms, std::chrono::milliseconds timeout,
                 ListDone done);

    // Asks for the list as of the time stamp, giving up a transfer under way.
    void request(Time time);
    // Gives up the transfer under way without an answer.
    void abandon();

    void selection_notified(const XSelectionEvent& event);
    void property_changed(const XPropertyEvent& event);
    // Ends a transfer whose source took too long.
    void check_deadline();
    // Milliseconds until the deadline, -1 without a transfer: the wait of the event loop.
    [[nodiscard]] int wait_milliseconds() const;

private:
    enum class Stage { Idle, Converting, Incremental };

    void finish(std::optional<std::string> list);

    Display* display_;
    Window requestor_;
    TransferAtoms atoms_;
    std::chrono::milliseconds timeout_;
    ListDone done_;
    Stage stage_ = Stage::Idle;
    Time requested_at_ = 0;
    Clock::time_point deadline_;
    std::string received_;
};

}  // namespace dovrelle

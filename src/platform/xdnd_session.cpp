#include "platform/xdnd_session.hpp"

#include <algorithm>
#include <utility>

#include "platform/uri_list.hpp"

namespace dovrelle::xdnd {

void Session::enter(XId source, int version, bool offers_list) {
    // While one drag is over the window, messages of any other source are ignored.
    if (drag_.source != 0 && source != drag_.source) {
        return;
    }
    if (drag_.source != 0) {
        end(true);  // the same source entering again starts over
    }
    if (source == 0 || version < k_oldest_version || version > k_version) {
        return;
    }
    // Without word of the source's destruction, a source that dies would leave the drag hanging.
    if (!peer_.watch_source(source)) {
        return;
    }
    drag_.source = source;
    drag_.version = version;
    drag_.offers_list = offers_list;
}

void Session::position(XId source, WindowPoint point, XTime time) {
    if (drag_.source == 0 || source != drag_.source || drag_.drop_waiting) {
        return;
    }
    if (drag_.offers_list) {
        sink_.drag_moved(point);
        // Fetched once, at the first position (whose time stamp it needs), and kept for the drop.
        if (drag_.fetch == Fetch::None) {
            drag_.fetch = Fetch::Pending;
            peer_.request_list(time);
        }
    }
    peer_.send_status(drag_.source, drag_.offers_list);
}

void Session::leave(XId source) {
    if (drag_.source != 0 && source == drag_.source) {
        end(true);
    }
}

void Session::drop(XId source, XTime time) {
    if (drag_.source == 0 || source != drag_.source || drag_.drop_waiting) {
        return;
    }
    if (!drag_.offers_list) {
        peer_.send_finished(drag_.source, false, drag_.version);
        end(true);
        return;
    }
    drag_.drop_waiting = true;
    drag_.drop_time = time;
    if (drag_.fetch == Fetch::Done) {
        deliver_drop();
    } else if (drag_.fetch != Fetch::Pending) {
        fetch_for_drop();
    }
}

void Session::fetch_for_drop() {
    drag_.fetch = Fetch::Pending;
    drag_.fetching_for_drop = true;
    peer_.request_list(drag_.drop_time);
}

void Session::list_arrived(std::optional<std::string> list) {
    if (drag_.source == 0 || drag_.fetch != Fetch::Pending) {
        return;
    }
    if (list) {
        drag_.entries = parse_uri_list(*list);
        drag_.fetch = Fetch::Done;
    } else {
        drag_.fetch = Fetch::Failed;
    }
    if (drag_.drop_waiting) {
        if (drag_.fetch == Fetch::Done) {
            deliver_drop();
        } else if (!drag_.fetching_for_drop) {
            fetch_for_drop();  // the hover's fetch failed: the drop asks as of its own time
        } else {
            peer_.send_finished(drag_.source, false, drag_.version);
            end(true);
        }
        return;
    }
    if (drag_.fetch == Fetch::Done) {
        sink_.drag_entries(drag_.entries);
    }
}

void Session::window_destroyed(XId window) {
    // A source that dies mid-drag ends it as if it had left.
    if (drag_.source != 0 && window == drag_.source) {
        end(false);
    }
}

void Session::close() {
    if (drag_.source != 0 && drag_.drop_waiting) {
        peer_.send_finished(drag_.source, false, drag_.version);
    }
    if (drag_.source != 0) {
        end(true);
    }
}

void Session::deliver_drop() {
    // Taken when some entry names a local file; which of them loads is the window's decision.
    const bool has_path =
        std::ranges::any_of(drag_.entries, [](const auto& entry) { return !entry.empty(); });
    sink_.dropped(std::move(drag_.entries));
    peer_.send_finished(drag_.source, has_path, drag_.version);
    end(true);
}

void Session::end(bool source_alive) {
    if (source_alive) {
        peer_.unwatch_source(drag_.source);
    }
    sink_.drag_ended();
    drag_ = Drag{};
}

}  // namespace dovrelle::xdnd

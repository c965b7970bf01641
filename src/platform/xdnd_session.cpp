#include "platform/xdnd_session.hpp"

#include <algorithm>
#include <utility>

#include "platform/uri_list.hpp"

namespace dovrelle::xdnd {

void Session::enter(XId source, int version, bool offers_list) {
    // While one drag is over the window, messages of any other source are ignored.
    if (source_ != 0 && source != source_) {
        return;
    }
    if (source_ != 0) {
        end(true);  // the same source entering again starts over
    }
    if (source == 0 || version < k_oldest_version || version > k_version) {
        return;
    }
    // Without word of the source's destruction, a source that dies would leave the drag hanging.
    if (!peer_.watch_source(source)) {
        return;
    }
    source_ = source;
    version_ = version;
    offers_list_ = offers_list;
}

void Session::position(XId source, WindowPoint point, XTime time) {
    if (source_ == 0 || source != source_ || drop_waiting_) {
        return;
    }
    if (offers_list_) {
        sink_.drag_moved(point);
        // Fetched once, at the first position (whose time stamp it needs), and kept for the drop.
        if (fetch_ == Fetch::None) {
            fetch_ = Fetch::Pending;
            peer_.request_list(time);
        }
    }
    peer_.send_status(source_, offers_list_);
}

void Session::leave(XId source) {
    if (source_ != 0 && source == source_) {
        end(true);
    }
}

void Session::drop(XId source, XTime time) {
    if (source_ == 0 || source != source_ || drop_waiting_) {
        return;
    }
    if (!offers_list_) {
        peer_.send_finished(source_, false, version_);
        end(true);
        return;
    }
    drop_waiting_ = true;
    drop_time_ = time;
    if (fetch_ == Fetch::Done) {
        deliver_drop();
    } else if (fetch_ != Fetch::Pending) {
        fetch_for_drop();
    }
}

void Session::fetch_for_drop() {
    fetch_ = Fetch::Pending;
    fetching_for_drop_ = true;
    peer_.request_list(drop_time_);
}

void Session::list_arrived(std::optional<std::string> list) {
    if (source_ == 0 || fetch_ != Fetch::Pending) {
        return;
    }
    if (list) {
        entries_ = parse_uri_list(*list);
        fetch_ = Fetch::Done;
    } else {
        fetch_ = Fetch::Failed;
    }
    if (drop_waiting_) {
        if (fetch_ == Fetch::Done) {
            deliver_drop();
        } else if (!fetching_for_drop_) {
            fetch_for_drop();  // the hover's fetch failed: the drop asks as of its own time
        } else {
            peer_.send_finished(source_, false, version_);
            end(true);
        }
        return;
    }
    if (fetch_ == Fetch::Done) {
        sink_.drag_entries(entries_);
    }
}

void Session::window_destroyed(XId window) {
    // A source that dies mid-drag ends it as if it had left.
    if (source_ != 0 && window == source_) {
        end(false);
    }
}

void Session::close() {
    if (source_ != 0 && drop_waiting_) {
        peer_.send_finished(source_, false, version_);
    }
    if (source_ != 0) {
        end(true);
    }
}

void Session::deliver_drop() {
    // Taken when some entry names a local file; which of them loads is the window's decision.
    const bool has_path = std::ranges::any_of(entries_, [](const auto& entry) { return !entry.empty(); });
    sink_.dropped(std::move(entries_));
    peer_.send_finished(source_, has_path, version_);
    end(true);
}

void Session::end(bool source_alive) {
    if (source_alive) {
        peer_.unwatch_source(source_);
    }
    sink_.drag_ended();
    source_ = 0;
    version_ = 0;
    offers_list_ = false;
    drop_waiting_ = false;
    drop_time_ = 0;
    fetch_ = Fetch::None;
    fetching_for_drop_ = false;
    entries_.clear();
}

}  // namespace dovrelle::xdnd

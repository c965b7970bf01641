#include "platform/xdnd_transfer.hpp"

#include <algorithm>
#include <utility>

namespace dovrelle {

namespace {

// A property read whole; bytes only for 8-bit data.
struct PropertyValue {
    Atom type = 0;
    int format = 0;
    std::string bytes;
};

// Reads the property in full and deletes it (deleting is what asks an incremental sender for
// more); nothing when it is missing or larger than the limit.
[[nodiscard]] std::optional<PropertyValue> take_property(Display* display, Window window, Atom property) {
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* raw = nullptr;
    if (XGetWindowProperty(display, window, property, 0, 0, False, AnyPropertyType, &type, &format, &count,
                           &remaining, &raw) != Success) {
        return std::nullopt;
    }
    XData(raw).reset();
    if (type == None) {
        return std::nullopt;
    }
    if (remaining > k_max_list_bytes) {
        XDeleteProperty(display, window, property);
        return std::nullopt;
    }
    raw = nullptr;
    const long words = static_cast<long>((remaining + 3) / 4);
    if (XGetWindowProperty(display, window, property, 0, words, True, AnyPropertyType, &type, &format, &count,
                           &remaining, &raw) != Success) {
        return std::nullopt;
    }
    const XData data(raw);
    PropertyValue value{type, format, {}};
    if (format == 8 && data != nullptr) {
        value.bytes.assign(reinterpret_cast<const char*>(data.get()), count);
    }
    return value;
}

}  // namespace

ListTransfer::ListTransfer(Display* display, Window requestor, TransferAtoms atoms,
                           std::chrono::milliseconds timeout, ListDone done)
    : display_(display), requestor_(requestor), atoms_(atoms), timeout_(timeout), done_(std::move(done)) {}

void ListTransfer::request(Time time) {
    abandon();
    XConvertSelection(display_, atoms_.selection, atoms_.target, atoms_.property, requestor_, time);
    XFlush(display_);
    stage_ = Stage::Converting;
    requested_at_ = time;
    deadline_ = Clock::now() + timeout_;
}

void ListTransfer::abandon() {
    if (stage_ == Stage::Incremental) {
        XDeleteProperty(display_, requestor_, atoms_.property);
    }
    stage_ = Stage::Idle;
    received_.clear();
}

void ListTransfer::selection_notified(const XSelectionEvent& event) {
    if (stage_ != Stage::Converting || event.requestor != requestor_ || event.selection != atoms_.selection) {
        return;
    }
    // An answer to an earlier request, given up since, carries that request's time.
    if (event.time != requested_at_ && event.time != CurrentTime) {
        return;
    }
    if (event.property != atoms_.property) {
        finish(std::nullopt);  // refused (no property) or put somewhere else
        return;
    }
    std::optional<PropertyValue> value = take_property(display_, requestor_, atoms_.property);
    if (!value) {
        finish(std::nullopt);
        return;
    }
    if (value->type == atoms_.incr) {
        // Deleting the INCR property asked for the first increment.
        stage_ = Stage::Incremental;
        received_.clear();
        deadline_ = Clock::now() + timeout_;
        return;
    }
    if (value->format != 8) {
        finish(std::nullopt);
        return;
    }
    finish(std::move(value->bytes));
}

void ListTransfer::property_changed(const XPropertyEvent& event) {
    if (stage_ != Stage::Incremental || event.window != requestor_ || event.atom != atoms_.property ||
        event.state != PropertyNewValue) {
        return;
    }
    std::optional<PropertyValue> value = take_property(display_, requestor_, atoms_.property);
    if (!value || (value->format != 8 && value->format != 0)) {
        finish(std::nullopt);
        return;
    }
    // An empty increment ends the list.
    if (value->bytes.empty()) {
        finish(std::exchange(received_, {}));
        return;
    }
    if (value->bytes.size() > k_max_list_bytes - received_.size()) {
        finish(std::nullopt);
        return;
    }
    received_ += value->bytes;
    deadline_ = Clock::now() + timeout_;
}

void ListTransfer::check_deadline() {
    if (stage_ != Stage::Idle && Clock::now() >= deadline_) {
        finish(std::nullopt);
    }
}

int ListTransfer::wait_milliseconds() const {
    if (stage_ == Stage::Idle) {
        return -1;
    }
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline_ - Clock::now());
    return static_cast<int>(std::max<std::chrono::milliseconds::rep>(0, left.count()));
}

void ListTransfer::finish(std::optional<std::string> list) {
    abandon();
    done_(std::move(list));
}

}  // namespace dovrelle

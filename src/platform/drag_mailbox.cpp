#include "platform/drag_mailbox.hpp"

#include <utility>

namespace dovrelle {

template <class Change>
void DragMailbox::post(Change change) {
    {
        const std::lock_guard lock(mutex_);
        change();
        changed_ = true;
    }
    if (wake_) {
        wake_();
    }
}

void DragMailbox::drag_moved(xdnd::WindowPoint point) {
    post([&] {
        over_ = true;
        point_ = point;
    });
}

void DragMailbox::drag_entries(std::vector<std::filesystem::path> entries) {
    post([&] {
        entries_ = std::move(entries);
        entries_changed_ = true;
    });
}

void DragMailbox::drag_ended() {
    post([&] {
        over_ = false;
        // The next drag's entries are not known yet: the frame must not keep this one's.
        entries_.clear();
        entries_changed_ = true;
    });
}

void DragMailbox::dropped(std::vector<std::filesystem::path> entries) {
    post([&] { drops_.push_back(std::move(entries)); });
}

std::optional<DragInbox> DragMailbox::take() {
    const std::lock_guard lock(mutex_);
    if (!changed_) {
        return std::nullopt;
    }
    DragInbox inbox;
    inbox.over = over_;
    inbox.point = point_;
    if (entries_changed_) {
        inbox.entries = std::exchange(entries_, {});
        entries_changed_ = false;
    }
    if (!drops_.empty()) {
        inbox.drop = std::move(drops_.front());
        drops_.pop_front();
    }
    // A further drop keeps the mailbox changed, so the next frame takes it.
    changed_ = !drops_.empty();
    return inbox;
}

}  // namespace dovrelle

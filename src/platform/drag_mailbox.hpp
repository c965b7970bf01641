// Hands what the drag-and-drop thread learns to the frame loop: the thread posts, the frame
// takes, under one lock; each post wakes the frame loop.
#pragma once

#include <deque>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <vector>

#include "platform/xdnd_session.hpp"

namespace dovrelle {

// What changed since the frame last looked.
struct DragInbox {
    bool over = false;        // a drag of files is over the window
    xdnd::WindowPoint point;  // the pointer, while over
    // The hovered entries, when they changed (emptied when a drag ended or a new one began).
    std::optional<std::vector<std::filesystem::path>> entries;
    // The entries of one drop; a second drop waits for the next take.
    std::optional<std::vector<std::filesystem::path>> drop;
};

class DragMailbox final : public xdnd::DragSink {
public:
    // wake is called after each post, from the posting thread, without the lock held.
    explicit DragMailbox(std::function<void()> wake) : wake_(std::move(wake)) {}

    void drag_moved(xdnd::WindowPoint point) override;
    void drag_entries(std::vector<std::filesystem::path> entries) override;
    void drag_ended() override;
    void dropped(std::vector<std::filesystem::path> entries) override;

    // Nothing when nothing changed since the last take.
    [[nodiscard]] std::optional<DragInbox> take();

private:
    template <class Change>
    void post(Change change);

    std::function<void()> wake_;
    std::mutex mutex_;
    bool changed_ = false;
    bool over_ = false;
    xdnd::WindowPoint point_;
    bool entries_changed_ = false;
    std::vector<std::filesystem::path> entries_;
    std::deque<std::vector<std::filesystem::path>> drops_;
};

}  // namespace dovrelle

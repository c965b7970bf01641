// The window's drop target: drag-and-drop messages for the window go to a proxy on an X
// connection of its own, served by a thread of its own; the frame loop takes the results.
#pragma once

#include <expected>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "core/unique_fd.hpp"
#include "platform/drag_mailbox.hpp"
#include "platform/xdnd_connection.hpp"

namespace dovrelle {

class XdndReceiver {
    struct Key {};

public:
    // Starts the thread and returns once the proxy is in place; wake is called, from that
    // thread, whenever there is something to take.
    [[nodiscard]] static std::expected<std::unique_ptr<XdndReceiver>, std::string> start(
        const XdndOptions& options, std::function<void()> wake);

    XdndReceiver(Key, std::function<void()> wake, UniqueFd stop_read, UniqueFd stop_write);
    XdndReceiver(const XdndReceiver&) = delete;
    XdndReceiver& operator=(const XdndReceiver&) = delete;
    // Ends the thread, which refuses a drop still under way and closes the connection.
    ~XdndReceiver();

    // What changed since the last call; nothing when nothing did.
    [[nodiscard]] std::optional<DragInbox> take() { return mailbox_.take(); }

private:
    DragMailbox mailbox_;
    UniqueFd stop_read_;
    UniqueFd stop_write_;
    std::thread thread_;
};

}  // namespace dovrelle

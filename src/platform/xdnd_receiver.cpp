#include "platform/xdnd_receiver.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <future>
#include <utility>

namespace dovrelle {

std::expected<std::unique_ptr<XdndReceiver>, std::string> XdndReceiver::start(const XdndOptions& options,
                                                                              std::function<void()> wake) {
    // The thread waits on the X connection and on this pipe, which says when to stop.
    std::array<int, 2> pipe_fds{-1, -1};
    if (::pipe2(pipe_fds.data(), O_CLOEXEC | O_NONBLOCK) != 0) {
        return std::unexpected(std::string("no pipe for the drop target: ") + std::strerror(errno));
    }
    auto receiver =
        std::make_unique<XdndReceiver>(Key{}, std::move(wake), UniqueFd(pipe_fds[0]), UniqueFd(pipe_fds[1]));

    std::promise<std::expected<void, std::string>> ready;
    std::future<std::expected<void, std::string>> started = ready.get_future();
    XdndReceiver* self = receiver.get();
    receiver->thread_ = std::thread([self, options, ready = std::move(ready)]() mutable {
        bool told = false;
        serve_xdnd(options, self->mailbox_, self->stop_read_.get(),
                   [&](std::expected<void, std::string> outcome) {
                       told = true;
                       ready.set_value(std::move(outcome));
                   });
        if (!told) {
            ready.set_value(std::unexpected(std::string("the drop target ended before it started")));
        }
    });
    std::expected<void, std::string> outcome = started.get();
    if (!outcome) {
        receiver->thread_.join();
        return std::unexpected(std::move(outcome.error()));
    }
    return receiver;
}

XdndReceiver::XdndReceiver(Key /*key*/, std::function<void()> wake, UniqueFd stop_read, UniqueFd stop_write)
    : mailbox_(std::move(wake)), stop_read_(std::move(stop_read)), stop_write_(std::move(stop_write)) {}

XdndReceiver::~XdndReceiver() {
    if (!thread_.joinable()) {
        return;
    }
    const char stop = 1;
    while (::write(stop_write_.get(), &stop, 1) < 0 && errno == EINTR) {
    }
    thread_.join();
}

}  // namespace dovrelle

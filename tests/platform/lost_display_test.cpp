// The X server ends under the drop target: its thread must end by itself, without ending the
// process, whatever process-wide I/O error handler GDK has put in front; a connection without a
// handler of its own keeps the handler the program's replaced; the window's and GDK's
// connections, lost at once, end the program after one line. Each test runs an X server of its
// own and ends it (DOVRELLE_XVFB names the Xvfb program); skips without one.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <expected>
#include <future>
#include <latch>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "core/unique_fd.hpp"
#include "platform/drag_mailbox.hpp"
#include "platform/own_x_server.hpp"
#include "platform/window_display_loss.hpp"
#include "platform/x_io_error_handler.hpp"
#include "platform/x_thread_display.hpp"
#include "platform/xdnd_connection.hpp"

// After GoogleTest and the project's headers: Xlib defines macros (None, Bool, Status).
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include "platform/fake_drag_source.hpp"

namespace dovrelle::test {
namespace {

using namespace std::chrono_literals;

// How long a test waits for something to happen before it fails.
constexpr auto k_patience = 10s;
// What the handler GDK puts in place does: end the process at once, from any thread.
constexpr int k_gdk_status = 3;

[[nodiscard]] const char* xvfb() { return std::getenv("DOVRELLE_XVFB"); }

int end_like_gdk(Display* /*display*/) {
    std::fputs("the replaced I/O error handler ran\n", stderr);
    std::_Exit(k_gdk_status);
}

// A connection to the server from a death test's child, which ends with status 2 without one.
[[nodiscard]] Display* connect_in_child(const OwnXServer& server) {
    Display* display = XOpenDisplay(server.name().c_str());
    if (display == nullptr) {
        std::_Exit(2);
    }
    return display;
}

// Puts a handler that ends the process in front, as gtk_init does, then the program's again, as
// the file dialogs do after it; Xlib's own comes back at the end.
class GdkInFront {
public:
    GdkInFront() {
        XSetIOErrorHandler(end_like_gdk);
        install_x_io_error_handler();
    }
    GdkInFront(const GdkInFront&) = delete;
    GdkInFront& operator=(const GdkInFront&) = delete;
    ~GdkInFront() { XSetIOErrorHandler(nullptr); }
};

// serve_xdnd on a thread of its own, as the receiver runs it, telling when it has returned.
class ServingThread {
public:
    ServingThread(const XdndOptions& options, DragMailbox& mailbox) {
        std::array<int, 2> fds{-1, -1};
        EXPECT_EQ(::pipe2(fds.data(), O_CLOEXEC), 0);
        stop_read_ = UniqueFd(fds[0]);
        stop_write_ = UniqueFd(fds[1]);
        std::future<std::expected<void, std::string>> started = ready_.get_future();
        ended_ = returned_.get_future();
        thread_ = std::thread([this, options, &mailbox] {
            serve_xdnd(options, mailbox, stop_read_.get(), [this](std::expected<void, std::string> outcome) {
                ready_.set_value(std::move(outcome));
            });
            returned_.set_value();
        });
        outcome_ = started.get();
    }
    ServingThread(const ServingThread&) = delete;
    ServingThread& operator=(const ServingThread&) = delete;
    // Asks a thread that is still serving to stop, so a failed test does not leave it behind.
    ~ServingThread() {
        const char stop = 1;
        (void)::write(stop_write_.get(), &stop, 1);
        thread_.join();
    }

    [[nodiscard]] const std::expected<void, std::string>& outcome() const { return outcome_; }
    [[nodiscard]] bool returned_within(std::chrono::seconds patience) {
        return ended_.wait_for(patience) == std::future_status::ready;
    }

private:
    UniqueFd stop_read_;
    UniqueFd stop_write_;
    std::promise<std::expected<void, std::string>> ready_;
    std::promise<void> returned_;
    std::future<void> ended_;
    std::expected<void, std::string> outcome_;
    std::thread thread_;
};

enum class Drag { Nothing, Over, DropWaiting };

struct LossCase {
    const char* name;
    int signal;  // SIGTERM: the server shuts down, as at a logout; SIGKILL: it dies
    Drag drag;   // what is under way when the server ends
};

TEST(LostDisplay, TheDropTargetsThreadEndsByItself) {
    if (xvfb() == nullptr) {
        GTEST_SKIP() << "DOVRELLE_XVFB does not name an Xvfb program";
    }
    const LossCase cases[] = {
        {"no drag, the server shut down", SIGTERM, Drag::Nothing},
        {"a drag over the window, the server killed", SIGKILL, Drag::Over},
        {"a drop waiting for its list, the server killed", SIGKILL, Drag::DropWaiting},
    };
    for (const LossCase& loss : cases) {
        SCOPED_TRACE(loss.name);
        // First, so that it goes last: Xlib's own handler, back in front, would end the test at
        // the close of a lost connection.
        const GdkInFront gdk;
        OwnXServer server(xvfb());
        ASSERT_FALSE(server.name().empty()) << "Xvfb did not start";
        // The drag source opens the display named by DISPLAY.
        ::setenv("DISPLAY", server.name().c_str(), 1);
        Display* opened = XOpenDisplay(server.name().c_str());
        ASSERT_NE(opened, nullptr);
        const ThreadDisplay host(opened);
        const Window target =
            XCreateSimpleWindow(host.get(), DefaultRootWindow(host.get()), 100, 50, 400, 300, 0, 0, 0);
        XSync(host.get(), False);

        std::atomic<int> wakes = 0;
        DragMailbox mailbox([&wakes] { ++wakes; });
        XdndOptions options;
        options.display_name = server.name();
        options.target_window = target;
        options.transfer_timeout = 60s;
        // Declared before the source, so that the source's connection is closed first.
        std::optional<ConnectionLossHandler> source_loss;
        std::unique_ptr<FakeSource> source;
        ServingThread serving(options, mailbox);
        ASSERT_TRUE(serving.outcome()) << serving.outcome().error();

        if (loss.drag != Drag::Nothing) {
            source = std::make_unique<FakeSource>();
            source_loss.emplace(source->display(), [] {});
            const std::optional<unsigned long> proxy =
                window_property(host.get(), target, "XdndProxy", XA_WINDOW);
            ASSERT_TRUE(proxy);
            source->offer("file:///tmp/a.docx\r\n",
                          loss.drag == Drag::Over ? FakeSource::Answer::Whole : FakeSource::Answer::Silent);
            source->enter(*proxy, target);
            if (loss.drag == Drag::Over) {
                source->position(*proxy, target, 130, 80, 1000);
            } else {
                source->drop(*proxy, target, 1000);
            }
            // Over: the hovered list has reached the mailbox. Waiting: the list was asked for,
            // and the silent source leaves the drop waiting.
            const auto give_up = std::chrono::steady_clock::now() + k_patience;
            bool under_way = false;
            while (!under_way && std::chrono::steady_clock::now() < give_up) {
                source->pump();
                const std::optional<DragInbox> inbox = mailbox.take();
                under_way = loss.drag == Drag::Over ? inbox && inbox->entries && !inbox->entries->empty()
                                                    : source->requests > 0;
                std::this_thread::sleep_for(5ms);
            }
            ASSERT_TRUE(under_way);
        }
        const int wakes_before = wakes.load();

        server.end(loss.signal);
        // Had the loss gone on to the handler in front, the process would have ended here.
        EXPECT_TRUE(serving.returned_within(k_patience));
        // Waking the frame loop would go through the window's connection, lost as well.
        EXPECT_EQ(wakes.load(), wakes_before);
    }
}

TEST(LostDisplay, TwoConnectionsLostAtOnceEndTheProgramAfterOneLine) {
    if (xvfb() == nullptr) {
        GTEST_SKIP() << "DOVRELLE_XVFB does not name an Xvfb program";
    }
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The two losses race: without the rule that only the first loss says the line, about one
    // round in five said it twice.
    constexpr int k_rounds = 8;
    for (int round = 0; round < k_rounds; ++round) {
        SCOPED_TRACE(round);
        // In a child process: the loss ends it. The whole of standard error is the one line.
        EXPECT_EXIT(
            {
                OwnXServer server(xvfb());
                // The window's connection and GDK's, as a wake of the drop target's and a file
                // dialog's loop meet the loss on two threads.
                Display* window = connect_in_child(server);
                Display* dialog = connect_in_child(server);
                const std::unique_ptr<ConnectionLossHandler> window_loss =
                    end_program_on_display_loss(window);
                const std::unique_ptr<ConnectionLossHandler> dialog_loss =
                    end_program_on_display_loss(dialog);
                server.end(SIGKILL);
                std::latch start(2);
                std::thread other([&start, dialog] {
                    start.arrive_and_wait();
                    XSync(dialog, False);
                });
                start.arrive_and_wait();
                XSync(window, False);
                other.join();
                std::_Exit(0);
            },
            ::testing::ExitedWithCode(1), "^Error: the connection to the X display \":[0-9]+\" was lost\n$");
    }
}

TEST(XIoErrorHandler, AConnectionWithoutItsOwnHandlerKeepsTheHandlerReplaced) {
    if (xvfb() == nullptr) {
        GTEST_SKIP() << "DOVRELLE_XVFB does not name an Xvfb program";
    }
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // In a child process: the replaced handler ends it.
    EXPECT_EXIT(
        {
            OwnXServer server(xvfb());
            Display* display = connect_in_child(server);
            // Another connection with a handler of its own, as the drop target's has.
            Display* other = connect_in_child(server);
            const ConnectionLossHandler other_loss(other, [] {});
            const GdkInFront gdk;
            server.end(SIGKILL);
            XSync(display, False);
            std::_Exit(0);
        },
        ::testing::ExitedWithCode(k_gdk_status), "the replaced I/O error handler ran");
}

}  // namespace
}  // namespace dovrelle::test

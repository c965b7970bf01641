// The drop target on a real X connection, against a drag source of the test's own making: the
// proxy in place, the window's answers, the list fetched whole or in increments, and drags that
// go wrong. Needs an X display (Xvfb); skips without one.
#include "platform/xdnd_receiver.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/uri_list.hpp"
#include "platform/x_error_handler.hpp"

// After GoogleTest and the project's headers: Xlib defines macros (None, Bool, Status).
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include "platform/fake_drag_source.hpp"

namespace dovrelle::test {
namespace {

using namespace std::chrono_literals;
using Paths = std::vector<std::filesystem::path>;

// How long a test waits for something to happen before it fails.
constexpr auto k_patience = 10s;

// What the frame loop would know, put together from the receiver's inboxes.
struct DragView {
    bool over = false;
    xdnd::WindowPoint point;
    Paths entries;
    std::vector<Paths> drops;

    void apply(DragInbox inbox) {
        over = inbox.over;
        point = inbox.point;
        if (inbox.entries) {
            entries = std::move(*inbox.entries);
        }
        if (inbox.drop) {
            drops.push_back(std::move(*inbox.drop));
        }
    }
};

[[nodiscard]] bool has_display() {
    const char* name = std::getenv("DISPLAY");
    return name != nullptr && *name != '\0';
}

class XdndReceiverTest : public ::testing::Test {
protected:
    // The program's connection stays open for the whole suite: an X server left without clients
    // resets, and refuses connections while it does.
    static void SetUpTestSuite() {
        if (has_display()) {
            host_ = XOpenDisplay(nullptr);
        }
    }
    static void TearDownTestSuite() {
        if (host_ != nullptr) {
            XCloseDisplay(host_);
            host_ = nullptr;
        }
    }

    void SetUp() override {
        if (!has_display()) {
            GTEST_SKIP() << "no X display";
        }
        // A message to a source that has gone is a BadWindow error; Xlib's default handler would
        // end the test.
        install_x_error_handler();
        ASSERT_NE(host_, nullptr);
        // The program's window, at (100, 50) on the root window.
        target_ = XCreateSimpleWindow(host_, DefaultRootWindow(host_), 100, 50, 400, 300, 0, 0, 0);
        XSync(host_, False);
        source_ = std::make_unique<FakeSource>();
    }

    void TearDown() override {
        receiver_.reset();
        source_.reset();
        if (host_ != nullptr && target_ != 0) {
            XDestroyWindow(host_, target_);
            XSync(host_, False);
        }
    }

    // Starts the receiver and finds its proxy as a drag source would.
    void start(std::chrono::milliseconds transfer_timeout = 300ms) {
        XdndOptions options;
        options.display_name = DisplayString(host_);
        options.target_window = target_;
        options.transfer_timeout = transfer_timeout;
        auto started = XdndReceiver::start(options, [this] { ++wakes_; });
        ASSERT_TRUE(started) << started.error();
        receiver_ = std::move(*started);
        const std::optional<unsigned long> proxy = window_property(host_, target_, "XdndProxy", XA_WINDOW);
        ASSERT_TRUE(proxy);
        proxy_ = *proxy;
    }

    // Lets the source serve and the receiver report until the condition holds.
    [[nodiscard]] bool wait_until(const std::function<bool()>& condition) {
        const auto give_up = std::chrono::steady_clock::now() + k_patience;
        while (std::chrono::steady_clock::now() < give_up) {
            source_->pump();
            while (std::optional<DragInbox> inbox = receiver_->take()) {
                view_.apply(std::move(*inbox));
            }
            if (condition()) {
                return true;
            }
            std::this_thread::sleep_for(5ms);
        }
        return false;
    }

    // Enters the window and moves to the root point (130, 80): (30, 30) in the window.
    void hover() {
        source_->enter(proxy_, target_);
        source_->position(proxy_, target_, 130, 80, 1000);
    }

    static inline Display* host_ = nullptr;
    Window target_ = 0;
    Window proxy_ = 0;
    std::unique_ptr<FakeSource> source_;
    std::unique_ptr<XdndReceiver> receiver_;
    std::atomic<int> wakes_ = 0;
    DragView view_;
};

TEST_F(XdndReceiverTest, ProxyNamesItselfAndSpeaksVersionFive) {
    start();
    EXPECT_NE(proxy_, target_);
    EXPECT_EQ(window_property(host_, proxy_, "XdndProxy", XA_WINDOW), proxy_);
    EXPECT_EQ(window_property(host_, proxy_, "XdndAware", XA_ATOM), 5UL);
}

TEST_F(XdndReceiverTest, HoverAndDropOfAWholeList) {
    start();
    source_->offer("file:///tmp/a.docx\r\nhttps://example.com/b.docx\r\n", FakeSource::Answer::Whole);
    hover();
    ASSERT_TRUE(
        wait_until([&] { return view_.over && !view_.entries.empty() && !source_->statuses.empty(); }));
    EXPECT_EQ(view_.point, (xdnd::WindowPoint{30, 30}));
    EXPECT_EQ(view_.entries, (Paths{"/tmp/a.docx", ""}));
    ASSERT_EQ(source_->statuses.size(), 1U);
    const XClientMessageEvent& status = source_->statuses.front();
    EXPECT_EQ(static_cast<Window>(status.data.l[0]), target_);
    EXPECT_EQ(status.data.l[1] & 1, 1);
    EXPECT_EQ(static_cast<Atom>(status.data.l[4]), source_->copy_action());

    source_->drop(proxy_, target_, 1001);
    ASSERT_TRUE(wait_until([&] { return !source_->finished.empty() && !view_.drops.empty(); }));
    EXPECT_FALSE(view_.over);
    EXPECT_EQ(view_.drops, (std::vector<Paths>{{"/tmp/a.docx", ""}}));
    const XClientMessageEvent& finished = source_->finished.front();
    EXPECT_EQ(static_cast<Window>(finished.data.l[0]), target_);
    EXPECT_EQ(finished.data.l[1] & 1, 1);
    EXPECT_EQ(static_cast<Atom>(finished.data.l[2]), source_->copy_action());
    EXPECT_EQ(source_->requests, 1);  // the hover's list served the drop
    EXPECT_GT(wakes_.load(), 0);
}

TEST_F(XdndReceiverTest, ListInIncrementsFromASourceWithManyTypes) {
    start();
    std::string list;
    for (int i = 0; i < 10000; ++i) {
        list += "file:///tmp/many/entry-" + std::to_string(i) + ".txt\r\n";
    }
    ASSERT_GT(list.size(), 4 * FakeSource::k_increment);
    source_->offer(list, FakeSource::Answer::Incremental);
    source_->set_type_list({"text/plain", "UTF8_STRING", "STRING", "TEXT", "text/uri-list"});
    source_->enter(proxy_, target_, 5, true);
    source_->position(proxy_, target_, 130, 80, 1000);
    // Read whole, and kept as far as the entry bound.
    ASSERT_TRUE(wait_until([&] { return view_.entries.size() == k_max_list_entries; }));
    EXPECT_EQ(view_.entries.front(), "/tmp/many/entry-0.txt");
    EXPECT_EQ(view_.entries.back(), "/tmp/many/entry-" + std::to_string(k_max_list_entries - 1) + ".txt");
    source_->drop(proxy_, target_, 1001);
    ASSERT_TRUE(wait_until([&] { return !view_.drops.empty(); }));
    EXPECT_EQ(view_.drops.front().size(), k_max_list_entries);
}

TEST_F(XdndReceiverTest, RefusedOrUnansweredListsRefuseTheDrop) {
    for (const FakeSource::Answer answer : {FakeSource::Answer::Refuse, FakeSource::Answer::Silent}) {
        source_ = std::make_unique<FakeSource>();
        view_ = DragView{};
        start();
        source_->offer("file:///tmp/a.docx\r\n", answer);
        hover();
        source_->drop(proxy_, target_, 1001);
        ASSERT_TRUE(wait_until([&] { return !source_->finished.empty(); }));
        EXPECT_EQ(source_->finished.front().data.l[1] & 1, 0);
        EXPECT_EQ(source_->finished.front().data.l[2], 0);
        EXPECT_EQ(source_->requests, 2);  // asked during the hover, and again for the drop
        ASSERT_TRUE(wait_until([&] { return !view_.over; }));
        EXPECT_TRUE(view_.drops.empty());
        receiver_.reset();
    }
}

TEST_F(XdndReceiverTest, SourceThatDiesMidDragEndsIt) {
    start();
    source_->offer("file:///tmp/a.docx\r\n", FakeSource::Answer::Whole);
    hover();
    ASSERT_TRUE(wait_until([&] { return view_.over && !view_.entries.empty(); }));
    source_->destroy_window();
    ASSERT_TRUE(wait_until([&] { return !view_.over; }));
    EXPECT_TRUE(view_.entries.empty());
    EXPECT_TRUE(view_.drops.empty());
}

TEST_F(XdndReceiverTest, MalformedMessagesAreIgnoredAndTheNextDragIsServed) {
    start();
    source_->offer("file:///tmp/a.docx\r\n", FakeSource::Answer::Whole);
    // Before any enter, an enter of 8-bit words, an enter of a version too old.
    source_->position(proxy_, target_, 130, 80, 900);
    source_->drop(proxy_, target_, 901);
    source_->send(proxy_, target_, "XdndEnter", {source_->id(), 5L << 24, 0, 0, 0}, 8);
    source_->position(proxy_, target_, 130, 80, 902);
    source_->enter(proxy_, target_, 2);
    source_->position(proxy_, target_, 130, 80, 903);
    // Messages arrive in order: a reply to any of those would come before this drag's.
    hover();
    ASSERT_TRUE(wait_until([&] { return !source_->statuses.empty(); }));
    EXPECT_EQ(source_->statuses.size(), 1U);
    EXPECT_TRUE(source_->finished.empty());
    source_->drop(proxy_, target_, 1001);
    ASSERT_TRUE(wait_until([&] { return !view_.drops.empty(); }));
    EXPECT_EQ(view_.drops, (std::vector<Paths>{{"/tmp/a.docx"}}));
}

TEST_F(XdndReceiverTest, ClosingRefusesADropStillWaiting) {
    start(60s);
    source_->offer("file:///tmp/a.docx\r\n", FakeSource::Answer::Silent);
    // Dropped at once: the first request for the list is the drop's, so the drop is under way.
    source_->enter(proxy_, target_);
    source_->drop(proxy_, target_, 1001);
    ASSERT_TRUE(wait_until([&] { return source_->requests > 0; }));
    receiver_.reset();
    const auto give_up = std::chrono::steady_clock::now() + k_patience;
    while (source_->finished.empty() && std::chrono::steady_clock::now() < give_up) {
        source_->pump();
        std::this_thread::sleep_for(5ms);
    }
    ASSERT_EQ(source_->finished.size(), 1U);
    EXPECT_EQ(source_->finished.front().data.l[1] & 1, 0);
}

}  // namespace
}  // namespace dovrelle::test

// One drag over the window, message by message, against a recording connection and sink: what
// the window answers, when it fetches the list, and what it reports of hover and drop.
#include "platform/xdnd_session.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace dovrelle::xdnd::test {
namespace {

constexpr XId k_source = 0x400001;
constexpr XId k_other = 0x600001;

// Every request of the session and every report, in order, as short texts.
struct Recorder final : SessionPeer, DragSink {
    std::vector<std::string> log;
    bool source_exists = true;

    bool watch_source(XId source) override {
        log.push_back("watch " + std::to_string(source));
        return source_exists;
    }
    void unwatch_source(XId source) override { log.push_back("unwatch " + std::to_string(source)); }
    void send_status(XId /*source*/, bool accept) override {
        log.push_back(accept ? "status yes" : "status no");
    }
    void request_list(XTime time) override { log.push_back("request " + std::to_string(time)); }
    void send_finished(XId /*source*/, bool accepted, int version) override {
        log.push_back(std::string(accepted ? "finished yes " : "finished no ") + std::to_string(version));
    }
    void drag_moved(WindowPoint point) override {
        log.push_back("moved " + std::to_string(point.x) + "," + std::to_string(point.y));
    }
    void drag_entries(std::vector<std::filesystem::path> entries) override {
        log.push_back("entries " + joined(entries));
    }
    void drag_ended() override { log.push_back("ended"); }
    void dropped(std::vector<std::filesystem::path> entries) override {
        log.push_back("dropped " + joined(entries));
    }

    static std::string joined(const std::vector<std::filesystem::path>& entries) {
        std::string text;
        for (const auto& entry : entries) {
            if (!text.empty()) {
                text += '|';
            }
            text += entry.empty() ? std::string("-") : entry.string();
        }
        return text;
    }
    // The log since the last call.
    std::vector<std::string> take() { return std::exchange(log, {}); }
};

using Log = std::vector<std::string>;

class XdndSessionTest : public ::testing::Test {
protected:
    Recorder recorder;
    Session session{recorder, recorder};

    // A file drag entered and moved once; its list requested, not yet here.
    void hover_with_pending_list() {
        session.enter(k_source, 5, true);
        session.position(k_source, WindowPoint{10, 20}, 100);
        ASSERT_EQ(recorder.take(), (Log{"watch 4194305", "moved 10,20", "request 100", "status yes"}));
    }
};

TEST_F(XdndSessionTest, ListFetchedOnceDuringTheHoverServesTheDrop) {
    hover_with_pending_list();
    session.list_arrived("file:///tmp/a.docx\r\nhttps://example.com/b.docx\r\n");
    session.position(k_source, WindowPoint{11, 21}, 101);
    EXPECT_EQ(recorder.take(), (Log{"entries /tmp/a.docx|-", "moved 11,21", "status yes"}));
    session.drop(k_source, 102);
    EXPECT_EQ(recorder.take(), (Log{"dropped /tmp/a.docx|-", "finished yes 5", "unwatch 4194305", "ended"}));
}

TEST_F(XdndSessionTest, DropBeforeTheListArrivedWaitsForIt) {
    hover_with_pending_list();
    session.drop(k_source, 102);
    session.position(k_source, WindowPoint{1, 1}, 103);  // a dropped drag no longer moves
    EXPECT_EQ(recorder.take(), Log{});
    session.list_arrived("file:///tmp/a.docx\r\n");
    EXPECT_EQ(recorder.take(), (Log{"dropped /tmp/a.docx", "finished yes 5", "unwatch 4194305", "ended"}));
}

TEST_F(XdndSessionTest, ListRefusedDuringTheHoverIsAskedForAgainAtTheDrop) {
    // Refused before the drop, or after it while the drop waited: the drop asks once more.
    for (const bool refused_first : {true, false}) {
        hover_with_pending_list();
        if (refused_first) {
            session.list_arrived(std::nullopt);
        }
        session.drop(k_source, 102);
        if (!refused_first) {
            session.list_arrived(std::nullopt);
        }
        EXPECT_EQ(recorder.take(), Log{"request 102"});
        session.list_arrived(std::nullopt);  // refused again, or timed out
        EXPECT_EQ(recorder.take(), (Log{"finished no 5", "unwatch 4194305", "ended"}));
    }
}

TEST_F(XdndSessionTest, DropWithoutLocalFilesIsDeliveredButNotTaken) {
    hover_with_pending_list();
    session.list_arrived("file://x\r\n");
    session.drop(k_source, 102);
    EXPECT_EQ(recorder.take(), (Log{"entries -", "dropped -", "finished no 5", "unwatch 4194305", "ended"}));
}

TEST_F(XdndSessionTest, DragWithoutAUriListIsRefusedAndNeverFetched) {
    session.enter(k_source, 5, false);
    session.position(k_source, WindowPoint{10, 20}, 100);
    session.drop(k_source, 101);
    EXPECT_EQ(recorder.take(),
              (Log{"watch 4194305", "status no", "finished no 5", "unwatch 4194305", "ended"}));
}

TEST_F(XdndSessionTest, MessagesOutsideTheDragAreIgnored) {
    // Before any enter, of unspoken versions, or of a source that is not there.
    session.position(k_source, WindowPoint{}, 1);
    session.drop(k_source, 1);
    session.leave(k_source);
    session.enter(k_source, 2, true);
    session.enter(k_source, 6, true);
    session.enter(0, 5, true);
    recorder.source_exists = false;
    session.enter(k_source, 5, true);
    session.position(k_source, WindowPoint{}, 1);
    EXPECT_EQ(recorder.take(), Log{"watch 4194305"});
    // While one drag is over the window, another source's messages change nothing.
    recorder.source_exists = true;
    hover_with_pending_list();
    session.enter(k_other, 5, true);
    session.position(k_other, WindowPoint{}, 1);
    session.drop(k_other, 1);
    session.leave(k_other);
    session.window_destroyed(k_other);
    EXPECT_EQ(recorder.take(), Log{});
}

TEST_F(XdndSessionTest, LeaveAndADestroyedSourceEndTheDragAndDropItsPendingList) {
    hover_with_pending_list();
    session.leave(k_source);
    session.list_arrived("file:///tmp/a.docx\r\n");
    EXPECT_EQ(recorder.take(), (Log{"unwatch 4194305", "ended"}));

    hover_with_pending_list();
    session.drop(k_source, 101);
    session.window_destroyed(k_source);  // killed mid-drop: nothing to answer, nothing to unwatch
    session.list_arrived("file:///tmp/a.docx\r\n");
    EXPECT_EQ(recorder.take(), Log{"ended"});
    // The next drag is served as usual.
    session.enter(k_other, 4, true);
    session.position(k_other, WindowPoint{1, 2}, 200);
    EXPECT_EQ(recorder.take(), (Log{"watch 6291457", "moved 1,2", "request 200", "status yes"}));
}

TEST_F(XdndSessionTest, EnteringAgainStartsOver) {
    hover_with_pending_list();
    session.list_arrived("file:///tmp/a.docx\r\n");
    session.enter(k_source, 5, true);
    session.position(k_source, WindowPoint{3, 4}, 300);
    EXPECT_EQ(recorder.take(), (Log{"entries /tmp/a.docx", "unwatch 4194305", "ended", "watch 4194305",
                                    "moved 3,4", "request 300", "status yes"}));
}

TEST_F(XdndSessionTest, ClosingRefusesADropStillWaitingForItsList) {
    hover_with_pending_list();
    session.drop(k_source, 101);
    session.close();
    EXPECT_EQ(recorder.take(), (Log{"finished no 5", "unwatch 4194305", "ended"}));
    session.close();
    EXPECT_EQ(recorder.take(), Log{});
}

}  // namespace
}  // namespace dovrelle::xdnd::test

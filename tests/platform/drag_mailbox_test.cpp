// The mailbox between the drag-and-drop thread and the frame loop: each change is taken once,
// a new drag never shows the last one's entries, and drops come one per take.
#include "platform/drag_mailbox.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

namespace dovrelle::test {
namespace {

using Paths = std::vector<std::filesystem::path>;

TEST(DragMailbox, EachChangeIsTakenOnceAndEveryPostWakes) {
    int wakes = 0;
    DragMailbox mailbox([&] { ++wakes; });
    EXPECT_FALSE(mailbox.take());
    mailbox.drag_moved({5, 6});
    mailbox.drag_entries(Paths{"/a.docx"});
    mailbox.drag_moved({7, 8});
    EXPECT_EQ(wakes, 3);
    std::optional<DragInbox> inbox = mailbox.take();
    ASSERT_TRUE(inbox);
    EXPECT_TRUE(inbox->over);
    EXPECT_EQ(inbox->point, (xdnd::WindowPoint{7, 8}));
    EXPECT_EQ(inbox->entries, Paths{"/a.docx"});
    EXPECT_FALSE(inbox->drop);
    EXPECT_FALSE(mailbox.take());
    // A move alone brings the point and no entries: the frame keeps those it has.
    mailbox.drag_moved({9, 9});
    inbox = mailbox.take();
    ASSERT_TRUE(inbox);
    EXPECT_FALSE(inbox->entries);
}

TEST(DragMailbox, ANewDragStartsWithoutTheLastOnesEntries) {
    DragMailbox mailbox({});
    mailbox.drag_moved({1, 1});
    mailbox.drag_entries(Paths{"/first.docx"});
    (void)mailbox.take();
    // Between two frames the first drag ends and another enters, its list not fetched yet.
    mailbox.drag_ended();
    mailbox.drag_moved({2, 2});
    const std::optional<DragInbox> inbox = mailbox.take();
    ASSERT_TRUE(inbox);
    EXPECT_TRUE(inbox->over);
    EXPECT_EQ(inbox->entries, Paths{});
}

TEST(DragMailbox, DropsComeOnePerTakeInOrder) {
    DragMailbox mailbox({});
    mailbox.dropped(Paths{"/one.docx"});
    mailbox.drag_ended();
    mailbox.dropped(Paths{"/two.docx"});
    std::optional<DragInbox> inbox = mailbox.take();
    ASSERT_TRUE(inbox);
    EXPECT_FALSE(inbox->over);
    EXPECT_EQ(inbox->drop, Paths{"/one.docx"});
    inbox = mailbox.take();
    ASSERT_TRUE(inbox);
    EXPECT_EQ(inbox->drop, Paths{"/two.docx"});
    EXPECT_FALSE(mailbox.take());
}

}  // namespace
}  // namespace dovrelle::test

// The words of the drag-and-drop client messages: what a source's message says, and what the
// window's answers carry.
#include "platform/xdnd_messages.hpp"

#include <gtest/gtest.h>

namespace dovrelle::xdnd::test {
namespace {

TEST(XdndMessages, EnterGivesSourceVersionAndTypes) {
    const EnterMessage enter = decode_enter(MessageWords{0x400001, (5L << 24) | 1, 11, 12, 0});
    EXPECT_EQ(enter.source, 0x400001UL);
    EXPECT_EQ(enter.version, 5);
    EXPECT_TRUE(enter.more_types);
    EXPECT_EQ(enter.types, (std::array<XId, 3>{11, 12, 0}));
    const EnterMessage three = decode_enter(MessageWords{1, 3L << 24, 0, 0, 0});
    EXPECT_EQ(three.version, 3);
    EXPECT_FALSE(three.more_types);
}

TEST(XdndMessages, PositionUnpacksRootPointAndWholeWords) {
    // Xlib may hand a word with the top bit set as a negative long.
    const long packed = static_cast<long>(static_cast<int>(0x9C400005U));  // x 40000, y 5
    const PositionMessage position = decode_position(MessageWords{7, 0, packed, -1, 99});
    EXPECT_EQ(position.source, 7UL);
    EXPECT_EQ(position.root_x, 40000);
    EXPECT_EQ(position.root_y, 5);
    EXPECT_EQ(position.time, 0xFFFFFFFFUL);
    EXPECT_EQ(position.action, 99UL);
    const DropMessage drop = decode_drop(MessageWords{7, 0, 123456, 0, 0});
    EXPECT_EQ(drop.source, 7UL);
    EXPECT_EQ(drop.time, 123456UL);
}

TEST(XdndMessages, AnswersNameTheTargetAndTheAction) {
    // The every-position bit stays set: the window follows the pointer across its drop areas.
    EXPECT_EQ(status_words(0x500000, true, 42), (MessageWords{0x500000, 3, 0, 0, 42}));
    EXPECT_EQ(status_words(0x500000, false, 42), (MessageWords{0x500000, 2, 0, 0, 0}));
    EXPECT_EQ(finished_words(0x500000, true, 42, 5), (MessageWords{0x500000, 1, 42, 0, 0}));
    EXPECT_EQ(finished_words(0x500000, false, 42, 5), (MessageWords{0x500000, 0, 0, 0, 0}));
    // Before version 5 the message carries no outcome.
    EXPECT_EQ(finished_words(0x500000, true, 42, 4), (MessageWords{0x500000, 0, 0, 0, 0}));
}

}  // namespace
}  // namespace dovrelle::xdnd::test

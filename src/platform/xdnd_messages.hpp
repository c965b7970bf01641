// The words of the drag-and-drop client messages between a drag source and the window, without
// any X connection: what the source's messages say and what the window answers.
#pragma once

#include <array>
#include <cstdint>

namespace dovrelle::xdnd {

// An X resource id: a window or an atom.
using XId = unsigned long;
// An X server time stamp.
using XTime = unsigned long;

// The protocol version the window announces, and the oldest one it speaks.
inline constexpr int k_version = 5;
inline constexpr int k_oldest_version = 3;

// The five 32-bit words of a client message, as Xlib holds them (data.l).
using MessageWords = std::array<long, 5>;

// XdndEnter: the source, the version it speaks and its first three data types; more_types
// says the full list is in the source's XdndTypeList property.
struct EnterMessage {
    XId source = 0;
    int version = 0;
    bool more_types = false;
    std::array<XId, 3> types{};
};

// XdndPosition: the pointer on the root window, the time stamp for fetching data, the action asked for.
struct PositionMessage {
    XId source = 0;
    int root_x = 0;
    int root_y = 0;
    XTime time = 0;
    XId action = 0;
};

// XdndDrop: the time stamp for fetching data.
struct DropMessage {
    XId source = 0;
    XTime time = 0;
};

[[nodiscard]] EnterMessage decode_enter(const MessageWords& words);
[[nodiscard]] PositionMessage decode_position(const MessageWords& words);
[[nodiscard]] DropMessage decode_drop(const MessageWords& words);
// XdndLeave and the others name their source in the first word.
[[nodiscard]] XId message_source(const MessageWords& words);

// XdndStatus from target: whether a drop is taken, with which action (none when not), asking
// for a position message on every pointer move.
[[nodiscard]] MessageWords status_words(XId target, bool accept, XId action);
// XdndFinished from target: whether the drop was taken and with which action; versions before
// 5 carry neither.
[[nodiscard]] MessageWords finished_words(XId target, bool accepted, XId action, int version);

}  // namespace dovrelle::xdnd

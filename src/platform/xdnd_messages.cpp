#include "platform/xdnd_messages.hpp"

namespace dovrelle::xdnd {

namespace {

// Xlib widens each 32-bit word to a long; only the low 32 bits are the word.
[[nodiscard]] unsigned long word(const MessageWords& words, std::size_t index) {
    return static_cast<unsigned long>(words.at(index)) & 0xFFFFFFFFUL;
}

[[nodiscard]] long to_word(unsigned long value) { return static_cast<long>(value & 0xFFFFFFFFUL); }

constexpr unsigned long k_accept_bit = 1UL;
constexpr unsigned long k_every_position_bit = 2UL;
constexpr unsigned long k_more_types_bit = 1UL;

}  // namespace

EnterMessage decode_enter(const MessageWords& words) {
    EnterMessage message;
    message.source = word(words, 0);
    message.version = static_cast<int>(word(words, 1) >> 24U);
    message.more_types = (word(words, 1) & k_more_types_bit) != 0;
    message.types = {word(words, 2), word(words, 3), word(words, 4)};
    return message;
}

PositionMessage decode_position(const MessageWords& words) {
    PositionMessage message;
    message.source = word(words, 0);
    // (x << 16) | y, each half a root window coordinate.
    message.root_x = static_cast<int>(word(words, 2) >> 16U);
    message.root_y = static_cast<int>(word(words, 2) & 0xFFFFU);
    message.time = word(words, 3);
    message.action = word(words, 4);
    return message;
}

DropMessage decode_drop(const MessageWords& words) { return DropMessage{word(words, 0), word(words, 2)}; }

XId message_source(const MessageWords& words) { return word(words, 0); }

MessageWords status_words(XId target, bool accept, XId action) {
    // An empty rectangle with the every-position bit: the window follows the pointer over it.
    const unsigned long flags = (accept ? k_accept_bit : 0UL) | k_every_position_bit;
    return MessageWords{to_word(target), to_word(flags), 0, 0, accept ? to_word(action) : 0};
}

MessageWords finished_words(XId target, bool accepted, XId action, int version) {
    if (version < 5) {
        return MessageWords{to_word(target), 0, 0, 0, 0};
    }
    return MessageWords{to_word(target), accepted ? to_word(k_accept_bit) : 0, accepted ? to_word(action) : 0,
                        0, 0};
}

}  // namespace dovrelle::xdnd

// The stand-in table: every text maps back exactly, whatever Private Use Area code points it
// holds itself, and typed characters are matched to the frame that reads them.
#include "gui/fonts/stand_in_table.hpp"

#include <gtest/gtest.h>

#include "core/text.hpp"

namespace dovrelle {
namespace {

[[nodiscard]] bool fits_16_bits(std::string_view text) {
    for (char32_t c : utf8_to_scalars(text)) {
        if (c > 0xFFFF) {
            return false;
        }
    }
    return true;
}

TEST(StandInTable, EveryTextComesBackExactlyThroughSixteenBitText) {
    StandInTable table;
    // 😀 takes the first stand-in, so U+E000 met later as itself needs one of its own.
    ASSERT_EQ(table.carrier(U'😀'), std::optional<char32_t>(k_first_stand_in));
    const char* texts[] = {
        "",
        "Plan 2024",
        "Plan 😀 2024",
        "🎉 Launch plan 𠮷",
        "\xEE\x80\x80 is U+E000 as itself, beside 😀",
        "\xEF\xA3\xBF\xEE\x80\x81 and \xF4\x8F\xBF\xBF",  // U+F8FF, U+E001, U+10FFFF
        "计划 👩‍👩‍👧 ❤️",
    };
    for (const char* text : texts) {
        const std::optional<std::string> edited = table.to_edit_text(text);
        ASSERT_TRUE(edited) << text;
        EXPECT_TRUE(fits_16_bits(*edited)) << text;
        EXPECT_EQ(table.from_edit_text(*edited), text);
        // Carried again, the text keeps the same stand-ins.
        EXPECT_EQ(table.to_edit_text(text), edited) << text;
    }
    // U+E000 stands for 😀; U+E000 as itself was carried by another code point.
    EXPECT_EQ(table.from_edit_text("\xEE\x80\x80"), "😀");
    EXPECT_NE(table.find(0xE000), std::nullopt);
}

TEST(StandInTable, CodePointsTextsHoldAsThemselvesAreNeverGivenOut) {
    StandInTable table;
    table.note_as_itself(0xE000);
    table.note_as_itself(0xE001);
    EXPECT_EQ(table.carrier(U'😀'), std::optional<char32_t>(0xE002));
    // Met as itself after it became a stand-in, U+E002 is carried by the next free one.
    table.note_as_itself(0xE002);
    EXPECT_EQ(table.carrier(0xE002), std::optional<char32_t>(0xE003));
    EXPECT_EQ(table.carrier(0xE000), std::optional<char32_t>(0xE000));
}

TEST(StandInTable, AUsedUpAreaRefusesNewCharactersAndKeepsTheOldOnes) {
    StandInTable table;
    const auto area = static_cast<char32_t>(k_last_stand_in - k_first_stand_in + 1);
    for (char32_t i = 0; i < area; ++i) {
        ASSERT_TRUE(table.carrier(0x20000 + i));
    }
    EXPECT_EQ(table.carrier(0x30000), std::nullopt);
    EXPECT_EQ(table.to_edit_text("new \xF0\xB0\x80\x80"), std::nullopt);                // U+30000
    const std::optional<std::string> old = table.to_edit_text("old \xF0\xA0\x80\x80");  // U+20000
    ASSERT_TRUE(old);
    EXPECT_EQ(table.from_edit_text(*old), "old \xF0\xA0\x80\x80");
}

TEST(StandInTable, TypedCharactersAreTakenInOrderByTheNextFrameOnly) {
    StandInTable table;
    // Handed over after frame 4: read in frame 5, in order; a dropped one stays dropped.
    table.note_typed(0xE000, 4);
    table.note_typed(std::nullopt, 4);
    table.note_typed(0xFFFD, 4);
    EXPECT_EQ(table.take_typed(5), std::optional<std::optional<char32_t>>(0xE000));
    EXPECT_EQ(table.take_typed(5), std::optional<std::optional<char32_t>>(std::in_place, std::nullopt));
    EXPECT_EQ(table.take_typed(5), std::optional<std::optional<char32_t>>(0xFFFD));
    EXPECT_EQ(table.take_typed(5), std::nullopt);
    // One no field took in frame 5 is not handed to a later frame's U+FFFD.
    table.note_typed(0xE001, 4);
    EXPECT_EQ(table.take_typed(6), std::nullopt);
    table.note_typed(0xE001, 5);
    table.drop_typed();
    EXPECT_EQ(table.take_typed(6), std::nullopt);
}

}  // namespace
}  // namespace dovrelle

#include "core/text.hpp"

#include <gtest/gtest.h>

namespace dovrelle {
namespace {

TEST(UnicodeWhitespace, MatchesTheWhiteSpaceProperty) {
    for (char32_t c : {U' ', U'\t', U'\n', U'\v', U'\f', U'\r', U'\u0085', U'\u00A0', U'\u1680', U'\u2000',
                       U'\u200A', U'\u2028', U'\u2029', U'\u202F', U'\u205F', U'\u3000'}) {
        EXPECT_TRUE(is_unicode_whitespace(c)) << static_cast<unsigned>(c);
    }
    for (char32_t c : {U'a', U'\u200B', U'\uFEFF', U'\u180E', U'_'}) {
        EXPECT_FALSE(is_unicode_whitespace(c));
    }
}

TEST(UnicodeWhitespace, SplitAndTrim) {
    const auto pieces = split_unicode_whitespace("\u3000 Zhang\u00A0\u2003San  ");
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_EQ(pieces[0], "Zhang");
    EXPECT_EQ(pieces[1], "San");
    EXPECT_EQ(trim_unicode_whitespace("\u2028 a b\u3000"), "a b");
    EXPECT_EQ(trim_unicode_whitespace(" \t "), "");
}

TEST(Utf8, ValidityAndLossyReplacement) {
    EXPECT_TRUE(is_valid_utf8("标题 ok"));
    EXPECT_FALSE(is_valid_utf8("a\xff"));
    EXPECT_FALSE(is_valid_utf8("\xed\xa0\x80"));  // an encoded surrogate
    EXPECT_EQ(utf8_lossy("a\xffz"), "a\uFFFDz");
    EXPECT_EQ(utf8_to_scalars("a名").size(), 2u);
}

TEST(LowerCase, FullUnicodeMapping) {
    EXPECT_EQ(to_lower_unicode("ABC Ärger"), "abc ärger");
    EXPECT_EQ(to_lower_unicode("\u0130"), "i\u0307");  // dotted capital I lowers to two scalars
}

}  // namespace
}  // namespace dovrelle

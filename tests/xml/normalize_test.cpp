/*
 * Checks the normalisation layer. collapse_whitespace turns runs of Unicode White_Space into
 * single spaces and trims the ends. normalize_datetime rewrites an accepted timestamp into one
 * canonical text, or returns an error that names the input. DocumentMetadata::normalize applies
 * both to the metadata fields and clears counts that fall outside their ranges. The datetime cases
 * also require the canonical text to be a fixed point, so normalising it again changes nothing.
 */
#include "core/normalize.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "core/document.hpp"

namespace dovrelle {
namespace {

// U+3000, U+00A0, U+2028 and U+0085 all count as white space. Mixed runs of them shrink to one
// space, the ends are trimmed, and a text of white space alone comes out empty.
TEST(CollapseWhitespace, UnicodeRunsBecomeOneSpace) {
    EXPECT_EQ(collapse_whitespace("two\t\nwords"), "two words");
    EXPECT_EQ(collapse_whitespace("\u3000Acme\u3000Co\u00A0 "), "Acme Co");
    EXPECT_EQ(collapse_whitespace(" \u2028\u0085 "), "");
    EXPECT_EQ(collapse_whitespace("a\u200Bb"), "a\u200Bb");  // zero-width space is no White_Space
}

// The canonical form uses an upper-case T and writes Z and -00:00 as +00:00. A fraction is padded
// to 3, 6 or 9 digits (.5 gives .500, .1234 gives .123400), cut after 9 digits, and dropped when
// those digits are all zero, so .0000000001 disappears. Second 60 and offsets up to 23:59 are
// kept.
TEST(NormalizeDatetime, Successes) {
    struct Case {
        std::string_view in;
        std::string_view out;
    };
    const Case cases[] = {
        {"2024-03-05T10:20:30Z", "2024-03-05T10:20:30+00:00"},
        {"2024-03-05t10:20:30.5z", "2024-03-05T10:20:30.500+00:00"},
        {"2024-03-05 10:20:30+08:00", "2024-03-05T10:20:30+08:00"},
        {"2024-03-05T10:20:30-00:00", "2024-03-05T10:20:30+00:00"},
        {"2024-03-05T10:20:30.000Z", "2024-03-05T10:20:30+00:00"},
        {"2024-03-05T10:20:30.123456Z", "2024-03-05T10:20:30.123456+00:00"},
        {"2024-03-05T10:20:30.1234Z", "2024-03-05T10:20:30.123400+00:00"},
        {"2024-03-05T10:20:30.1234567891234Z", "2024-03-05T10:20:30.123456789+00:00"},
        {"2024-03-05T10:20:30.0000000001Z", "2024-03-05T10:20:30+00:00"},
        {"2016-12-31T23:59:60Z", "2016-12-31T23:59:60+00:00"},
        {"2024-02-29T00:00:00-23:59", "2024-02-29T00:00:00-23:59"},
        {"0000-01-01T00:00:00Z", "0000-01-01T00:00:00+00:00"},
        // The library format takes fields written with fewer digits.
        {"2024-3-5T1:2:3+8:00", "2024-03-05T01:02:03+08:00"},
        {"24-03-05T10:20:30+08:00", "0024-03-05T10:20:30+08:00"},
    };
    for (const auto& c : cases) {
        const auto result = normalize_datetime(c.in);
        ASSERT_TRUE(result) << c.in;
        EXPECT_EQ(*result, c.out) << c.in;
        // A normalised text is a fixed point.
        EXPECT_EQ(normalize_datetime(*result), *result) << c.in;
    }
}

// Each input must be rejected: a missing or colon-less offset, an offset of 24 hours or 60
// minutes, an empty fraction, impossible dates such as 29 February 2023 or 31 April, out-of-range
// times, surrounding blanks, a wrong separator, a five-digit year, trailing text, non-ASCII
// digits, and short fields after a space or with a fraction.
TEST(NormalizeDatetime, Failures) {
    for (std::string_view in : {"",
                                "2024-03-05",
                                "2024-03-05T10:20:30",
                                "2024-03-05T10:20:30+0800",
                                "2024-03-05T10:20:30+24:00",
                                "2024-03-05T10:20:30+08:60",
                                "2024-03-05T10:20:30.Z",
                                "2024-13-01T00:00:00Z",
                                "2023-02-29T00:00:00Z",
                                "2024-04-31T00:00:00Z",
                                "2024-03-05T24:00:00Z",
                                "2024-03-05T10:60:00Z",
                                "2024-03-05T10:20:61Z",
                                "2024-03-05T10:20:30Z ",
                                " 2024-03-05T10:20:30Z",
                                "2024-03-05x10:20:30Z",
                                "2024-03-05 1:2:3+08:00",
                                "12024-03-05T10:20:30Z",
                                "2024-03-05T10:20:30.5+08:00x",
                                "2024-03-05T10:20:30+08",
                                "2024-3-5T1:2:3.5+08:00",
                                "\u0662\u0660\u0662\u0664-03-05T10:20:30Z"}) {
        const auto result = normalize_datetime(in);
        ASSERT_FALSE(result) << in;
        // The error text is a fixed prefix followed by the whole input, so the empty input gives
        // the prefix alone.
        EXPECT_EQ(result.error(), "Unable to parse datetime: " + std::string(in));
    }
}

// Each field is set to show one rule. Names lose their inner runs, a parsable created date is
// canonicalised while an unparsable modified date is kept, and counts outside their ranges are
// cleared.
TEST(DocumentNormalize, CleansNamesDatesAndRanges) {
    DocumentMetadata doc;
    doc.core.title = "a\t\nb";
    doc.core.creator = " x  y ";
    doc.core.last_modified_by = "p\u3000q";
    doc.core.created = "2024-01-01t00:00:00.5Z";
    doc.core.modified = "yesterday";
    doc.core.revision = -1;
    doc.app.application = "Word  X";
    doc.app.company = "Acme\u3000Co";
    doc.app.template_ = "T  1";
    doc.app.app_version = "16.0  0";
    doc.app.pages = 100000;
    doc.app.words = std::numeric_limits<std::int32_t>::max();
    doc.app.characters = 100000000;
    doc.app.characters_with_spaces = 100000001;
    doc.app.lines = 0;
    doc.app.paragraphs = 1000001;
    doc.app.total_time = 100000;
    doc.app.doc_security = 11;
    // The custom properties are compared whole before and after, so normalize must leave their
    // values, blanks included, untouched.
    doc.custom["K"] = CustomProperty{std::string("  spaced  value "), "lpwstr"};
    const auto custom_before = doc.custom;

    doc.normalize();
    EXPECT_EQ(doc.core.title, "a b");
    EXPECT_EQ(doc.core.creator, "x y");
    EXPECT_EQ(doc.core.last_modified_by, "p q");
    EXPECT_EQ(doc.core.created, "2024-01-01T00:00:00.500+00:00");
    EXPECT_EQ(doc.core.modified, "yesterday");
    // A revision of -1 is below the accepted range, so it is cleared.
    EXPECT_FALSE(doc.core.revision);
    EXPECT_EQ(doc.app.application, "Word X");
    EXPECT_EQ(doc.app.company, "Acme Co");
    EXPECT_EQ(doc.app.template_, "T 1");
    // AppVersion is not collapsed, so its double space survives.
    EXPECT_EQ(doc.app.app_version, "16.0  0");
    EXPECT_EQ(doc.app.pages, 100000);
    EXPECT_FALSE(doc.app.words);
    EXPECT_EQ(doc.app.characters, 100000000);
    EXPECT_FALSE(doc.app.characters_with_spaces);
    EXPECT_EQ(doc.app.lines, 0);
    EXPECT_FALSE(doc.app.paragraphs);
    EXPECT_EQ(doc.app.total_time, 100000);
    EXPECT_FALSE(doc.app.doc_security);
    EXPECT_EQ(doc.custom, custom_before);
}

// Values at a bound are kept (revision 1000000, DocSecurity 10), and one past a bound (Pages
// 100001) is cleared.
TEST(DocumentNormalize, RangeLimitsAreInclusive) {
    DocumentMetadata doc;
    doc.core.revision = 1000000;
    doc.app.doc_security = 10;
    doc.app.pages = 100001;
    doc.normalize();
    EXPECT_EQ(doc.core.revision, 1000000);
    EXPECT_EQ(doc.app.doc_security, 10);
    EXPECT_FALSE(doc.app.pages);

    // With every field unset, normalize changes nothing.
    DocumentMetadata empty;
    empty.normalize();
    EXPECT_EQ(empty, DocumentMetadata{});
}

}  // namespace
}  // namespace dovrelle

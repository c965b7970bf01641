// The reader's depth limit: a part may nest elements 256 deep; one more fails the read where it
// starts, so a few kilobytes of unclosed tags cannot make the reader hold millions of them.
#include <gtest/gtest.h>

#include <string>

#include "parser_xml/xml_reader.hpp"

namespace dovrelle {
namespace {

std::string repeated(const std::string& piece, std::size_t times) {
    std::string out;
    for (std::size_t i = 0; i < times; ++i) {
        out += piece;
    }
    return out;
}

// The first error of a read to the end, or nothing when the text reads through.
std::optional<XmlError> first_error(const std::string& xml) {
    XmlReader reader(xml);
    for (;;) {
        auto event = reader.next();
        if (!event) {
            return event.error();
        }
        if (event->kind == XmlEventKind::Eof) {
            return std::nullopt;
        }
    }
}

TEST(ElementDepth, TheLimitCountsOpenElementsOnly) {
    const std::string deepest = repeated("<a>", 256);
    const std::string closed = repeated("</a>", 256);
    struct Case {
        const char* what;
        std::string xml;
        std::optional<std::size_t> error_at;  // offset of the tag that goes too deep
    };
    const std::vector<Case> cases = {
        {"256 levels", deepest + closed, std::nullopt},
        {"a start tag at level 257", deepest + "<b>t</b>" + closed, deepest.size()},
        {"an empty element at level 257", deepest + "<b/>" + closed, deepest.size()},
        {"256 levels twice over, closed in between", deepest + closed + deepest + closed, std::nullopt},
        {"257 unclosed start tags", repeated("<a>", 257), deepest.size()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto error = first_error(c.xml);
        if (!c.error_at) {
            EXPECT_FALSE(error.has_value()) << error->text();
            continue;
        }
        ASSERT_TRUE(error.has_value());
        EXPECT_EQ(error->message, "elements nested deeper than 256 levels");
        EXPECT_EQ(error->offset, *c.error_at);
    }
}

}  // namespace
}  // namespace dovrelle

#include "parser_writer/declared_encoding.hpp"

#include <gtest/gtest.h>

#include <string>

namespace dovrelle {
namespace {

// A part's declaration decides whether text beyond ASCII is written as it is or as references.
TEST(DeclaredEncoding, ReferencesBeyondAsciiUnlessUtf8) {
    struct Case {
        std::string part;
        std::optional<std::string> encoding;
        std::string fitted;  // "Caf\u00E9 &amp; \U0001F600" made fit for the part
    };
    const std::string utf8 = "Caf\u00E9 &amp; \U0001F600";
    const std::string referenced = "Caf&#xE9; &amp; &#x1F600;";
    const Case cases[] = {
        {"<a/>", std::nullopt, utf8},
        {"<?xml version=\"1.0\"?><a/>", std::nullopt, utf8},
        {"<?xml version=\"1.0\" encoding=\"UTF-8\"?><a/>", "UTF-8", utf8},
        {"\xEF\xBB\xBF<?xml version='1.0' encoding = 'utf8' ?><a/>", "utf8", utf8},
        {"<?xml version=\"1.0\" encoding=\"ISO-8859-1\" standalone=\"yes\"?><a/>", "ISO-8859-1", referenced},
        {"<?xml version=\"1.0\" encoding='windows-1252'?><a/>", "windows-1252", referenced},
        {"<?xml version=\"1.0\" encoding=\"US-ASCII\"?><a/>", "US-ASCII", referenced},
        // Only a declaration at the very start counts.
        {"<a/><?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>", std::nullopt, utf8},
    };
    for (const auto& c : cases) {
        const auto encoding = declared_encoding(c.part);
        EXPECT_EQ(encoding ? std::optional<std::string>(*encoding) : std::nullopt, c.encoding) << c.part;
        EXPECT_EQ(fit_to_part_encoding(utf8, c.part), c.fitted) << c.part;
    }
    EXPECT_EQ(fit_to_encoding("plain", "ISO-8859-1"), "plain");
}

}  // namespace
}  // namespace dovrelle

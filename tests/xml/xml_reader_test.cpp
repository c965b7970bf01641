#include "parser_xml/xml_reader.hpp"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "parser_xml/local_name.hpp"
#include "parser_xml/xml_attributes.hpp"
#include "parser_xml/xml_escape.hpp"

namespace dovrelle {
namespace {

// Events as compact strings ("S:name", "E:name", "M:name" for empty, "T:text", "C:", ...), ending in
// "!" plus the error text when the reader fails.
std::vector<std::string> events_of(std::string_view xml) {
    std::vector<std::string> out;
    XmlReader reader(xml);
    for (;;) {
        auto event = reader.next();
        if (!event) {
            std::string failure = "!";
            out.push_back(failure.append(event.error().text()));
            return out;
        }
        switch (event->kind) {
            case XmlEventKind::Eof:
                return out;
            case XmlEventKind::Start:
                out.push_back("S:" + std::string(event->name));
                break;
            case XmlEventKind::End:
                out.push_back("E:" + std::string(event->name));
                break;
            case XmlEventKind::Empty:
                out.push_back("M:" + std::string(event->name));
                break;
            case XmlEventKind::Text:
                out.push_back("T:" + std::string(event->content));
                break;
            case XmlEventKind::CData:
                out.push_back("CD:" + std::string(event->content));
                break;
            case XmlEventKind::Comment:
                out.push_back("C:" + std::string(event->content));
                break;
            case XmlEventKind::Declaration:
                out.push_back("D");
                break;
            case XmlEventKind::ProcessingInstruction:
                out.push_back("PI");
                break;
            case XmlEventKind::DocType:
                out.push_back("DT");
                break;
        }
    }
}

using Events = std::vector<std::string>;

TEST(XmlReader, EventsInDocumentOrder) {
    struct Case {
        std::string xml;
        Events events;
    };
    const Case cases[] = {
        {"", {}},
        {"\xEF\xBB\xBF<a/>", {"M:a"}},
        {"<?xml version=\"1.0\"?>\r\n<r>\n  <a> x  y </a>\t<b />\n</r>\n",
         {"D", "S:r", "S:a", "T:x  y", "E:a", "M:b", "E:r"}},
        {"<r>   \t\r\n  </r>", {"S:r", "E:r"}},
        {"<r><!-- a -- b --><![CDATA[ <x> ]]><?pi data?></r>",
         {"S:r", "C: a -- b ", "CD: <x> ", "PI", "E:r"}},
        {"<!DOCTYPE r [<!ENTITY e \"a>b\"> <!-- ] > -->]><r>&e;</r>", {"DT", "S:r", "T:&e;", "E:r"}},
        {"<dc:title a='x>y'>t</dc:title >", {"S:dc:title", "T:t", "E:dc:title"}},
        {"<r>text at the end", {"S:r", "T:text at the end"}},
        {"<?xml-stylesheet href='a'?><r/>", {"PI", "M:r"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(events_of(c.xml), c.events) << c.xml;
    }
}

TEST(XmlReader, ErrorsSayWhatAndWhere) {
    struct Case {
        std::string xml;
        std::string error;
    };
    const Case cases[] = {
        {"<r><a></b></r>", "end tag </b> does not match start tag <a> at byte offset 6"},
        {"<r></r></r>", "end tag </r> has no matching start tag at byte offset 7"},
        {"<r><a x='1'", "unexpected end of input inside a start tag at byte offset 3"},
        {"<r></r", "unexpected end of input inside an end tag at byte offset 3"},
        {"<r><!-- open", "unexpected end of input inside a comment at byte offset 3"},
        {"<r><![CDATA[x", "unexpected end of input inside a CDATA section at byte offset 3"},
        {"<?xml", "unexpected end of input inside a processing instruction at byte offset 0"},
        {"<!DOCTYPE r [", "unexpected end of input inside a document type declaration at byte offset 0"},
        {"<r><!ELEMENT x></r>", "unknown markup after \"<!\" at byte offset 3"},
        {"<r>< a/></r>", "element name missing after \"<\" at byte offset 3"},
        {"<r>x<", "unexpected end of input inside a start tag at byte offset 4"},
    };
    for (const auto& c : cases) {
        const auto events = events_of(c.xml);
        ASSERT_FALSE(events.empty()) << c.xml;
        EXPECT_EQ(events.back(), "!" + c.error) << c.xml;
    }
}

TEST(XmlReader, ErrorIsStickyAndStartTagsKeepRawBytes) {
    XmlReader reader("<p:a  x = \"1\"  y='2' >t</p:b>");
    auto start = reader.next();
    ASSERT_TRUE(start);
    EXPECT_EQ(start->raw, "<p:a  x = \"1\"  y='2' >");
    EXPECT_EQ(start->attributes, "  x = \"1\"  y='2' ");
    ASSERT_TRUE(reader.next());
    const auto failure = reader.next();
    ASSERT_FALSE(failure);
    const auto again = reader.next();
    ASSERT_FALSE(again);
    EXPECT_EQ(again.error().text(), failure.error().text());
}

TEST(XmlAttributes, MalformedOnesArePassedOver) {
    XmlReader reader("<property bare =x novalue name=\"A&amp;B\" pid='7' tail=\"open/>");
    // The unclosed quote swallows the rest, so the tag itself never ends.
    EXPECT_FALSE(reader.next());

    XmlReader good("<property bare =x novalue =\"1\"2 name=\"A&amp;B\" pid='7' last/>");
    const auto tag = good.next();
    ASSERT_TRUE(tag);
    ASSERT_EQ(tag->kind, XmlEventKind::Empty);
    XmlAttributeReader attributes(*tag);
    std::vector<std::string> seen;
    while (auto attribute = attributes.next()) {
        seen.push_back(*attribute ? std::string((*attribute)->key) + "=" + std::string((*attribute)->value)
                                  : "?");
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"?", "novalue=1", "?", "name=A&amp;B", "pid=7", "?"}));
    const auto name = find_attribute(*tag, "name");
    ASSERT_TRUE(name);
    EXPECT_EQ(name->value, "A&amp;B");
    EXPECT_FALSE(find_attribute(*tag, "Name"));
}

TEST(XmlEscape, UnescapesPredefinedEntitiesAndCharacterReferences) {
    struct Case {
        std::string_view in;
        std::optional<std::string_view> out;
    };
    const Case cases[] = {
        {"plain", "plain"},
        {"&lt;&gt;&amp;&apos;&quot;", "<>&'\""},
        {"&#65;&#x42;&#x4e2d;&#128512;", "AB\u4E2D\U0001F600"},
        {"&amp;amp;", "&amp;"},
        {"&nbsp;", std::nullopt},
        {"a & b", std::nullopt},
        {"&#;", std::nullopt},
        {"&#x;", std::nullopt},
        {"&#X41;", std::nullopt},
        {"&#0;", std::nullopt},
        {"&#xD800;", std::nullopt},
        {"&#x110000;", std::nullopt},
        {"&#99999999999999999999;", std::nullopt},
        {"&#12a;", std::nullopt},
    };
    for (const auto& c : cases) {
        const auto result = unescape_xml(c.in);
        ASSERT_EQ(result.has_value(), c.out.has_value()) << c.in;
        if (c.out) {
            EXPECT_EQ(*result, *c.out) << c.in;
        }
    }
    EXPECT_EQ(escape_xml("a&b<c>d\"e'f&amp;"), "a&amp;b&lt;c&gt;d&quot;e&apos;f&amp;amp;");
}

TEST(LocalName, CutAfterFirstColon) {
    EXPECT_EQ(local_name("dc:title"), "title");
    EXPECT_EQ(local_name("Pages"), "Pages");
    EXPECT_EQ(local_name("a:b:c"), "b:c");
    EXPECT_EQ(local_name(":x"), "x");
    EXPECT_EQ(local_name("p:\xff"), "\uFFFD");
}

// Reads to the end or the first error; the reader must stop within one event per input byte.
void read_all(std::string_view bytes) {
    XmlReader reader(bytes);
    for (std::size_t steps = 0; steps <= bytes.size() + 1; ++steps) {
        auto event = reader.next();
        if (!event || event->kind == XmlEventKind::Eof) {
            return;
        }
        for (XmlAttributeReader attributes(*event); attributes.next();) {
        }
        (void)unescape_xml(event->content);
    }
    ADD_FAILURE() << "reader did not stop on: " << bytes;
}

TEST(XmlReader, StopsOnEveryPrefixAndOnGarbage) {
    const std::string document =
        "\xEF\xBB\xBF<?xml version=\"1.0\"?><!DOCTYPE x [<!ENTITY a 'b'>]><Properties xmlns:vt=\"v\">"
        "<property name=\"A&amp;B\" pid='2'><vt:lpwstr>x &#x4e2d; y</vt:lpwstr></property><!-- c -->"
        "<![CDATA[d]]><e f=\"g\"/></Properties>";
    for (std::size_t n = 0; n <= document.size(); ++n) {
        read_all(std::string_view(document).substr(0, n));
    }

    std::mt19937 random(1234);
    const std::string alphabet = "<>/!?-[]\"'=&;# \nax:\xEF\xBB\xBF\xff";
    for (int round = 0; round < 2000; ++round) {
        std::string bytes(random() % 64, ' ');
        for (char& c : bytes) {
            c = alphabet[random() % alphabet.size()];
        }
        read_all(bytes);
    }
}

}  // namespace
}  // namespace dovrelle

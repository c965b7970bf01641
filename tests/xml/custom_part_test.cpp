/*
 * Checks how the custom-properties part is read into DocumentMetadata. parse_custom_xml_strict is
 * run on whole parts built from k_open, property() and part(), and parse_custom_xml, the tolerant
 * wrapper, is run on cut or broken parts. Each test parses into a fresh DocumentMetadata and then
 * compares the custom map, the warnings list or both. The value cases fix which texts become typed
 * numbers or booleans, which stay strings under their type name, and which leave no entry. The
 * wrapper cases fix the order and wording of the warnings and what survives a failed parse.
 */
#include "parser_parts/custom/custom_part.hpp"

#include <gtest/gtest.h>

#include <string>

namespace dovrelle {
namespace {

// It has no root end tag. part() appends one, and the wrapper cases leave it off on purpose to
// test an unclosed or cut root.
constexpr std::string_view k_open =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
    "<Properties xmlns=\"http://schemas.openxmlformats.org/officeDocument/2006/custom-properties\""
    " xmlns:vt=\"http://schemas.openxmlformats.org/officeDocument/2006/docPropsVTypes\">\n";

// Every property gets pid 2, so parts with several properties repeat their pids. The tests compare
// only names and values.
std::string property(std::string_view name, std::string_view value_xml) {
    return "  <property fmtid=\"{D5CDD505-2E9C-101B-9397-08002B2CF9AE}\" pid=\"2\" name=\"" +
           std::string(name) + "\">" + std::string(value_xml) + "</property>\n";
}

std::string part(std::string_view properties) {
    return std::string(k_open) + std::string(properties) + "</Properties>";
}

// An empty stored means the property must leave no entry. Otherwise the entry must equal the value
// together with the value element's local name as its type. Across these cases, a number becomes
// an int64 only when it is whole and fits: 4.2 and 9223372036854775808, one past int64's maximum,
// stay strings. Only the literal true becomes a bool, and the bool 1 stays a string. An undeclared
// &nbsp; or a blank value drops the whole entry, while a comment inside the value is skipped and
// its two halves are joined.
TEST(CustomPartParser, ValuesByType) {
    struct Case {
        std::string_view value_xml;
        std::optional<CustomProperty> stored;
    };
    const Case cases[] = {
        {"<vt:lpwstr>Acme Ltd</vt:lpwstr>", CustomProperty{std::string("Acme Ltd"), "lpwstr"}},
        {"<vt:i4>42</vt:i4>", CustomProperty{std::int64_t{42}, "i4"}},
        {"<vt:i4>4.2</vt:i4>", CustomProperty{std::string("4.2"), "i4"}},
        {"<vt:int>-9000000000</vt:int>", CustomProperty{std::int64_t{-9000000000}, "int"}},
        {"<vt:i4>9223372036854775808</vt:i4>", CustomProperty{std::string("9223372036854775808"), "i4"}},
        {"<vt:I4>7</vt:I4>", CustomProperty{std::string("7"), "I4"}},
        {"<vt:bool>true</vt:bool>", CustomProperty{true, "bool"}},
        {"<vt:bool>1</vt:bool>", CustomProperty{std::string("1"), "bool"}},
        {"<vt:filetime>2024-01-01T00:00:00Z</vt:filetime>",
         CustomProperty{std::string("2024-01-01T00:00:00Z"), "filetime"}},
        {"<vt:r8>1.5</vt:r8>", CustomProperty{std::string("1.5"), "r8"}},
        {"<vt:>bare</vt:>", CustomProperty{std::string("bare"), ""}},
        {"plain", CustomProperty{std::string("plain"), ""}},
        {"<vt:lpwstr>a &lt; b</vt:lpwstr>", CustomProperty{std::string("a < b"), "lpwstr"}},
        {"<vt:lpwstr>&nbsp;</vt:lpwstr>", std::nullopt},
        {"<vt:lpwstr/>", std::nullopt},
        {"<vt:lpwstr>   </vt:lpwstr>", std::nullopt},
        {"<vt:lpwstr>\u3000</vt:lpwstr>", std::nullopt},
        {"<vt:lpwstr><![CDATA[x & y]]></vt:lpwstr>", CustomProperty{std::string("x & y"), "lpwstr"}},
        {"<vt:lpwstr>a<!--c-->b</vt:lpwstr>", CustomProperty{std::string("ab"), "lpwstr"}},
        {"<vt:lpwstr>in</vt:lpwstr>stray", CustomProperty{std::string("in"), "lpwstr"}},
        // Literal blanks at the ends go; blanks written as references or in CDATA are the value's.
        {"<vt:lpwstr> a&#13; </vt:lpwstr>", CustomProperty{std::string("a\r"), "lpwstr"}},
        {"<vt:lpwstr> <![CDATA[ x ]]> </vt:lpwstr>", CustomProperty{std::string(" x "), "lpwstr"}},
        // Types by namespace, whatever the prefix; a prefix bound elsewhere names no type.
        {"<v:i4 xmlns:v=\"http://schemas.openxmlformats.org/officeDocument/2006/docPropsVTypes\">5</v:i4>",
         CustomProperty{std::int64_t{5}, "i4"}},
        {"<i4 xmlns=\"http://purl.oclc.org/ooxml/officeDocument/docPropsVTypes\">6</i4>",
         CustomProperty{std::int64_t{6}, "i4"}},
        {"<vt:i4 xmlns:vt=\"urn:other\">7</vt:i4>", std::nullopt},
    };
    // Each case gets its own fresh document, so no earlier case's entry can satisfy the lookup.
    // The strict parse must succeed even when the value is dropped.
    for (const auto& c : cases) {
        DocumentMetadata doc;
        ASSERT_TRUE(parse_custom_xml_strict(part(property("P", c.value_xml)), doc)) << c.value_xml;
        const auto found = doc.custom.find("P");
        ASSERT_EQ(found != doc.custom.end(), c.stored.has_value()) << c.value_xml;
        if (c.stored) {
            EXPECT_EQ(found->second, *c.stored) << c.value_xml;
        }
    }
}

// In names the predefined &amp; is resolved, so A&amp;B is stored as A&B, but the undeclared
// &nbsp; is kept as written rather than dropping the entry as it does in a value. The later Dup
// wins, and a property element bound to urn:other is ignored.
TEST(CustomPartParser, NamesAndPropertyElements) {
    DocumentMetadata doc;
    const std::string xml = part(
        property("A&amp;B", "<vt:lpwstr>amp</vt:lpwstr>") + property("Dup", "<vt:lpwstr>first</vt:lpwstr>") +
        property("Dup", "<vt:lpwstr>second</vt:lpwstr>") +
        property("Raw&nbsp;", "<vt:lpwstr>kept</vt:lpwstr>") +
        "<property pid=\"9\"><vt:lpwstr>nameless</vt:lpwstr></property>"
        "<op:property xmlns:op=\"http://schemas.openxmlformats.org/officeDocument/2006/custom-properties\""
        " name=\"Prefixed\"><vt:lpwstr>yes</vt:lpwstr></op:property>"
        "<op:property xmlns:op=\"urn:other\" name=\"Foreign\"><vt:lpwstr>no</vt:lpwstr></op:property>"
        "<property bad name=\"Skipped=\"><vt:lpwstr>after a malformed attribute</vt:lpwstr></property>");
    ASSERT_TRUE(parse_custom_xml_strict(xml, doc));
    EXPECT_EQ(doc.custom.at("A&B").value, CustomValue(std::string("amp")));
    EXPECT_EQ(doc.custom.at("Dup").value, CustomValue(std::string("second")));
    EXPECT_EQ(doc.custom.at("Raw&nbsp;").value, CustomValue(std::string("kept")));
    EXPECT_EQ(doc.custom.at("Skipped=").value, CustomValue(std::string("after a malformed attribute")));
    EXPECT_EQ(doc.custom.at("Prefixed").value, CustomValue(std::string("yes")));
    // Five entries: A&B, Dup, Raw&nbsp;, Skipped= and Prefixed. The nameless property adds none,
    // and the malformed attribute costs no warning.
    EXPECT_EQ(doc.custom.size(), 5u);
    EXPECT_TRUE(doc.warnings.empty());
}

// warning_starts gives the expected warning prefixes in order, and an unclosed root alone yields
// none. A second warning appears only when the tolerant retry fails too.
TEST(CustomPartParser, TolerantWrapperWarnings) {
    struct Case {
        std::string name;
        std::string xml;
        std::vector<std::string> warning_starts;
        std::vector<std::string> names;
    };
    const std::string good = property("Done", "<vt:lpwstr>yes</vt:lpwstr>");
    const Case cases[] = {
        {"unclosed root passes", std::string(k_open) + good, {}, {"Done"}},
        {"cut inside a tag",
         std::string(k_open) + good + "<property name=\"Cut\"><vt:lpw",
         {"custom.xml strict parse failed: XML parsing error: unexpected end of input inside a start tag"},
         {"Done"}},
        {"mismatched end tag",
         part(good + "<property name=\"X\"><vt:lpwstr>v</vt:i4></property>"),
         {"custom.xml strict parse failed: XML parsing error: end tag </vt:i4>",
          "custom.xml tolerant parse still failed: XML parsing error: end tag </vt:i4>"},
         {"Done"}},
        // The root end tag in the middle means nothing is appended, so the cut part fails twice.
        {"root end already present",
         std::string(k_open) + good + "<!-- </Properties> --><property name=\"Cut\"><vt",
         {"custom.xml strict parse failed: ", "custom.xml tolerant parse still failed: "},
         {"Done"}},
    };
    for (const auto& c : cases) {
        DocumentMetadata doc;
        parse_custom_xml(c.xml, doc);
        ASSERT_EQ(doc.warnings.size(), c.warning_starts.size()) << c.name;
        for (std::size_t i = 0; i < c.warning_starts.size(); ++i) {
            EXPECT_TRUE(doc.warnings[i].starts_with(c.warning_starts[i]))
                << c.name << ": " << doc.warnings[i];
        }
        if (!c.warning_starts.empty()) {
            EXPECT_TRUE(doc.warnings[0].ends_with(". Trying tolerant parse...")) << c.name;
        }
        // Every case expects at most one name, so doc.custom's iteration order cannot change the
        // comparison.
        std::vector<std::string> names;
        for (const auto& [name, value] : doc.custom) {
            names.push_back(name);
        }
        EXPECT_EQ(names, c.names) << c.name;
    }
}

TEST(CustomPartParser, CutInsideAnEndTagAndUnclosedProperty) {
    // The appended root end tag cannot repair a cut inside an end tag; the open property is lost.
    DocumentMetadata doc;
    parse_custom_xml(std::string(k_open) + "<property name=\"Late\"><vt:lpwstr>v</vt:lpwstr></prop", doc);
    // Two warnings: the strict failure and the failed tolerant retry.
    ASSERT_EQ(doc.warnings.size(), 2u);
    EXPECT_TRUE(doc.custom.empty());

    DocumentMetadata open;
    parse_custom_xml(std::string(k_open) + "<property name=\"Open\"><vt:lpwstr>v</vt:lpwstr>", open);
    // A property and root left open at the end of the input read without any warning, and the
    // value is kept.
    EXPECT_TRUE(open.warnings.empty());
    EXPECT_EQ(open.custom.at("Open").value, CustomValue(std::string("v")));
}

}  // namespace
}  // namespace dovrelle

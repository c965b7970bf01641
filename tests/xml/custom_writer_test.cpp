#include "parser_writer/custom/custom_writer.hpp"

#include <gtest/gtest.h>

#include <string>

#include "parser_parts/custom/custom_part.hpp"

namespace dovrelle {
namespace {

constexpr std::string_view kHeader =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
    "<Properties xmlns=\"http://schemas.openxmlformats.org/officeDocument/2006/custom-properties\" "
    "xmlns:vt=\"http://schemas.openxmlformats.org/officeDocument/2006/docPropsVTypes\">\n";

// A property exactly as the generator writes it.
std::string generated(int pid, std::string_view name, std::string_view type, std::string_view value) {
    return "  <property fmtid=\"{D5CDD505-2E9C-101B-9397-08002B2CF9AE}\" pid=\"" + std::to_string(pid) +
           "\" name=\"" + std::string(name) + "\">\n    <vt:" + std::string(type) + ">" + std::string(value) +
           "</vt:" + std::string(type) + ">\n  </property>\n";
}

std::string whole(std::string_view properties) {
    return std::string(kHeader) + std::string(properties) + "</Properties>";
}

using CustomMap = std::unordered_map<std::string, CustomPropertyUpdate>;

// An existing part in the layout another producer might use: own pids, attributes in another order.
std::string existing(std::string_view properties) {
    return "<?xml version=\"1.0\"?>\r\n<Properties xmlns=\"c\" xmlns:vt=\"v\">\r\n" +
           std::string(properties) + "\r\n</Properties>\r\n";
}

std::string simple(int pid, std::string_view name, std::string_view type, std::string_view value) {
    return "<property name=\"" + std::string(name) + "\" pid=\"" + std::to_string(pid) +
           "\" fmtid=\"{X}\" linkTarget=\"L\"><vt:" + std::string(type) + ">" + std::string(value) +
           "</vt:" + std::string(type) + "></property>";
}

TEST(CustomGeneration, HeaderIsFixed) { EXPECT_EQ(kHeader.size(), 229u); }

TEST(CustomGeneration, BuildFromTheMapAlone) {
    MetadataUpdate update;
    EXPECT_FALSE(build_custom_xml(update));

    update.custom["Client <&> 'x'"] = {"a<b's \"q\"", std::nullopt};
    EXPECT_EQ(build_custom_xml(update), whole(generated(2, "Client &lt;&amp;&gt; &apos;x&apos;", "lpwstr",
                                                        "a&lt;b&apos;s &quot;q&quot;")));

    update.custom.clear();
    update.custom["Count"] = {"5", "i4"};
    update.custom["Flag"] = {"true", "bool"};
    const auto built = build_custom_xml(update);
    ASSERT_TRUE(built);
    // The map's order is unspecified; either order is numbered from 2.
    const std::string count_first =
        whole(generated(2, "Count", "i4", "5") + generated(3, "Flag", "bool", "true"));
    const std::string flag_first =
        whole(generated(2, "Flag", "bool", "true") + generated(3, "Count", "i4", "5"));
    EXPECT_TRUE(*built == count_first || *built == flag_first) << *built;
    EXPECT_TRUE(built->ends_with("</Properties>"));
}

TEST(CustomMerge, ByteExactCases) {
    struct Case {
        std::string name;
        std::string part;
        CustomMap map;
        std::string expected;
    };
    const Case cases[] = {
        {"new name follows the existing ones, renumbered",
         existing(simple(5, "A", "lpwstr", "a") + simple(9, "B", "i4", "1") +
                  simple(12, "C", "bool", "true")),
         {{"New", {"n", std::nullopt}}},
         whole(generated(2, "A", "lpwstr", "a") + generated(3, "B", "i4", "1") +
               generated(4, "C", "bool", "true") + generated(5, "New", "lpwstr", "n"))},
        {"existing type kept without vt_type",
         existing(simple(2, "N", "i4", "1")),
         {{"N", {"42", std::nullopt}}},
         whole(generated(2, "N", "i4", "42"))},
        {"vt_type replaces the type",
         existing(simple(2, "N", "lpwstr", "1")),
         {{"N", {"7", "i4"}}},
         whole(generated(2, "N", "i4", "7"))},
        {"only the first of two equal names changes",
         existing(simple(2, "D", "lpwstr", "one") + simple(3, "D", "lpwstr", "two")),
         {{"D", {"new", std::nullopt}}},
         whole(generated(2, "D", "lpwstr", "new") + generated(3, "D", "lpwstr", "two"))},
        {"escaped name read plain and written escaped again",
         existing(simple(2, "R&amp;D", "lpwstr", "x")),
         {{"R&D", {"y<'", std::nullopt}}},
         whole(generated(2, "R&amp;D", "lpwstr", "y&lt;&apos;"))},
        {"names compare case-sensitively",
         existing(simple(2, "Name", "lpwstr", "x")),
         {{"name", {"y", std::nullopt}}},
         whole(generated(2, "Name", "lpwstr", "x") + generated(3, "name", "lpwstr", "y"))},
        {"no readable property",
         "<Properties/>",
         {{"Only", {"v", std::nullopt}}},
         whole(generated(2, "Only", "lpwstr", "v"))},
        {"read error keeps what came before",
         existing(simple(4, "Before", "lpwstr", "b") + "<property name=\"Broken\"><vt:lpwstr>x</vt:i4>" +
                  simple(5, "After", "lpwstr", "a")),
         {{"X", {"x", std::nullopt}}},
         whole(generated(2, "Before", "lpwstr", "b") + generated(3, "X", "lpwstr", "x"))},
    };
    for (const auto& c : cases) {
        const std::string once = merge_custom_xml(c.part, c.map);
        EXPECT_EQ(once, c.expected) << c.name;
        EXPECT_EQ(merge_custom_xml(once, c.map), once) << c.name;
    }
}

TEST(CustomMerge, EmptyMapReturnsThePartAsRead) {
    const std::string part = existing(simple(7, "A", "lpwstr", "a"));
    EXPECT_EQ(merge_custom_xml(part, {}), part);
}

TEST(CustomMerge, PropertiesThatDoNotFitTheRecordAreCarried) {
    const std::string vector =
        "<property fmtid=\"{F}\" pid=\"7\" name=\"Tags\">\r\n  <vt:vector size=\"2\" baseType=\"lpwstr\">"
        "<vt:lpwstr>a</vt:lpwstr><vt:lpwstr>b</vt:lpwstr></vt:vector>\r\n</property>";
    const std::string self_closing_value = "<property pid='8' name=\"Blank\"><vt:lpwstr/></property>";
    const std::string no_value_element = "<property name=\"Bare\" pid=\"9\">text</property>";
    const std::string cdata =
        "<property name=\"CD\" pid=\"3\"><vt:lpwstr><![CDATA[<x>]]></vt:lpwstr></property>";
    const std::string nameless = "<property pid=\"4\"><vt:lpwstr>n</vt:lpwstr></property>";
    const std::string no_pid = "<property name=\"NoPid\"><vt:lpwstr>&nbsp;</vt:lpwstr></property>";
    const std::string self_closing = "<property name=\"Closed\" pid=\"6\"/>";
    const std::string part =
        existing(vector + "\r\n" + simple(3, "Plain", "lpwstr", "p") + self_closing_value + no_value_element +
                 "<!-- between -->" + cdata + nameless + no_pid + self_closing);
    const CustomMap map = {{"Plain", {"P", std::nullopt}}};

    const std::string expected = whole(
        "  <property fmtid=\"{F}\" pid=\"2\" name=\"Tags\">\r\n  <vt:vector size=\"2\" baseType=\"lpwstr\">"
        "<vt:lpwstr>a</vt:lpwstr><vt:lpwstr>b</vt:lpwstr></vt:vector>\r\n</property>\n" +
        generated(3, "Plain", "lpwstr", "P") +
        "  <property pid='4' name=\"Blank\"><vt:lpwstr/></property>\n" +
        "  <property name=\"Bare\" pid=\"5\">text</property>\n" +
        "  <property name=\"CD\" pid=\"6\"><vt:lpwstr><![CDATA[<x>]]></vt:lpwstr></property>\n" +
        "  <property pid=\"7\"><vt:lpwstr>n</vt:lpwstr></property>\n" +
        "  <property pid=\"8\" name=\"NoPid\"><vt:lpwstr>&nbsp;</vt:lpwstr></property>\n" +
        "  <property name=\"Closed\" pid=\"9\"/>\n");
    const std::string once = merge_custom_xml(part, map);
    EXPECT_EQ(once, expected);
    EXPECT_EQ(merge_custom_xml(once, map), once);

    // What the loader reads from the merged part is what it read before, apart from the edit.
    DocumentMetadata before;
    DocumentMetadata after;
    parse_custom_xml(part, before);
    parse_custom_xml(once, after);
    before.custom.at("Plain").value = std::string("P");
    EXPECT_EQ(after.custom, before.custom);
    EXPECT_TRUE(after.warnings.empty());
}

TEST(CustomMerge, AnEditedCarriedPropertyIsRegenerated) {
    const std::string part = existing(
        "<property pid=\"3\" name=\"Tags\"><vt:vector size=\"1\"><vt:i4>1</vt:i4></vt:vector></property>"
        "<property pid=\"4\" name=\"Blank\"><vt:lpwstr/></property><property pid=\"5\" "
        "name=\"Bare\">t</property>");
    const CustomMap map = {
        {"Tags", {"9", std::nullopt}}, {"Blank", {"b", std::nullopt}}, {"Bare", {"c", "i4"}}};
    EXPECT_EQ(merge_custom_xml(part, map),
              whole(generated(2, "Tags", "i4", "9") + generated(3, "Blank", "lpwstr", "b") +
                    generated(4, "Bare", "i4", "c")));
}

TEST(CustomMerge, CarriedPropertiesMustNotNeedPrefixesOfTheOldRoot) {
    // The generated root declares only "vt"; a prefix bound on the old root cannot be carried.
    const std::string foreign = "<property name=\"F\" pid=\"2\"><o:thing>x</o:thing></property>";
    const std::string own = "<property name=\"O\" pid=\"3\"><o:thing xmlns:o=\"u\">x</o:thing></property>";
    const std::string attribute = "<property name=\"A\" pid=\"4\" o:flag=\"1\"/>";
    const std::string part = existing(foreign + own + attribute);
    EXPECT_EQ(merge_custom_xml(part, {{"New", {"n", std::nullopt}}}),
              whole("  <property name=\"O\" pid=\"2\"><o:thing xmlns:o=\"u\">x</o:thing></property>\n" +
                    generated(3, "New", "lpwstr", "n")));
}

}  // namespace
}  // namespace dovrelle

#include "parser_writer/custom/custom_writer.hpp"

#include <gtest/gtest.h>

#include <string>

#include "parser_parts/custom/custom_part.hpp"

namespace dovrelle {
namespace {

constexpr std::string_view k_header =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
    "<Properties xmlns=\"http://schemas.openxmlformats.org/officeDocument/2006/custom-properties\" "
    "xmlns:vt=\"http://schemas.openxmlformats.org/officeDocument/2006/docPropsVTypes\">\n";

// A property exactly as the generator writes it.
std::string generated(int pid, std::string_view name, std::string_view type, std::string_view value) {
    return "  <property fmtid=\"{D5CDD505-2E9C-101B-9397-08002B2CF9AE}\" pid=\"" + std::to_string(pid) +
           "\" name=\"" + std::string(name) + "\">\n    <vt:" + std::string(type) + ">" + std::string(value) +
           "</vt:" + std::string(type) + ">\n  </property>\n";
}

// An existing property as the merge carries it: on a line of its own under the generated root.
std::string carried(std::string_view bytes) { return "  " + std::string(bytes) + "\n"; }

std::string whole(std::string_view properties) {
    return std::string(k_header) + std::string(properties) + "</Properties>";
}

using CustomMap = std::unordered_map<std::string, CustomPropertyUpdate>;

// An existing part in the layout another producer might use: own pids, attributes in another order.
std::string existing(std::string_view properties) {
    return "<?xml version=\"1.0\"?>\r\n<Properties "
           "xmlns=\"http://schemas.openxmlformats.org/officeDocument/2006/"
           "custom-properties\" "
           "xmlns:vt=\"http://schemas.openxmlformats.org/officeDocument/2006/docPropsVTypes\">"
           "\r\n" +
           std::string(properties) + "\r\n</Properties>\r\n";
}

std::string simple(int pid, std::string_view name, std::string_view type, std::string_view value) {
    return "<property name=\"" + std::string(name) + "\" pid=\"" + std::to_string(pid) +
           "\" fmtid=\"{X}\" linkTarget=\"L\"><vt:" + std::string(type) + ">" + std::string(value) +
           "</vt:" + std::string(type) + "></property>";
}

std::string merged(std::string_view part, const CustomMap& map) {
    auto result = merge_custom_xml(part, map);
    EXPECT_TRUE(result.has_value()) << result.error().text();
    return result ? *result : std::string();
}

TEST(CustomGeneration, HeaderIsFixed) { EXPECT_EQ(k_header.size(), 229u); }

TEST(CustomGeneration, BuildFromTheMapAlone) {
    MetadataUpdate update;
    EXPECT_FALSE(build_custom_xml(update));

    update.custom["Client <&> 'x'\n"] = {"a<b's \"q\"\r", std::nullopt};
    EXPECT_EQ(build_custom_xml(update), whole(generated(2, "Client &lt;&amp;&gt; &apos;x&apos;&#10;",
                                                        "lpwstr", "a&lt;b&apos;s &quot;q&quot;&#13;")));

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

// Existing properties keep their bytes, attributes included, and only their pid is renumbered; an
// edit changes nothing but the text the loader shows.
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
         whole(carried(simple(2, "A", "lpwstr", "a")) + carried(simple(3, "B", "i4", "1")) +
               carried(simple(4, "C", "bool", "true")) + generated(5, "New", "lpwstr", "n"))},
        {"existing type kept without vt_type",
         existing(simple(7, "N", "i4", "1")),
         {{"N", {"42", std::nullopt}}},
         whole(carried(simple(2, "N", "i4", "42")))},
        {"vt_type replaces the type",
         existing(simple(2, "N", "lpwstr", "1")),
         {{"N", {"7", "i4"}}},
         whole(carried(simple(2, "N", "i4", "7")))},
        {"of two equal names the later one, which the loader shows, changes",
         existing(simple(2, "D", "lpwstr", "one") + simple(3, "D", "lpwstr", "two")),
         {{"D", {"new", std::nullopt}}},
         whole(carried(simple(2, "D", "lpwstr", "one")) + carried(simple(3, "D", "lpwstr", "new")))},
        {"a later blank property of the name is not the one shown",
         existing(simple(2, "D", "lpwstr", "one") + simple(3, "D", "lpwstr", " ")),
         {{"D", {"new", std::nullopt}}},
         whole(carried(simple(2, "D", "lpwstr", "new")) + carried(simple(3, "D", "lpwstr", " ")))},
        {"escaped name read plain and kept as written",
         existing(simple(2, "R&amp;D", "lpwstr", "x")),
         {{"R&D", {"y<'", std::nullopt}}},
         whole(carried(simple(2, "R&amp;D", "lpwstr", "y&lt;&apos;")))},
        {"names compare case-sensitively",
         existing(simple(2, "Name", "lpwstr", "x")),
         {{"name", {"y", std::nullopt}}},
         whole(carried(simple(2, "Name", "lpwstr", "x")) + generated(3, "name", "lpwstr", "y"))},
        {"no readable property",
         "<Properties/>",
         {{"Only", {"v", std::nullopt}}},
         whole(generated(2, "Only", "lpwstr", "v"))},
        {"untouched values keep blanks and references",
         existing(simple(2, "S", "lpwstr", " a&#13;&#10;b ") + simple(3, "T", "lpwstr", "t")),
         {{"T", {"u", std::nullopt}}},
         whole(carried(simple(2, "S", "lpwstr", " a&#13;&#10;b ")) + carried(simple(3, "T", "lpwstr", "u")))},
        {"a carriage return in a new value is written as a reference",
         existing(simple(2, "T", "lpwstr", "t")),
         {{"T", {"a\r\nb", std::nullopt}}},
         whole(carried(simple(2, "T", "lpwstr", "a&#13;\nb")))},
        {"a value split by a comment is written once",
         existing("<property name=\"C\" pid=\"4\"><vt:lpwstr>Old<!--x-->Val</vt:lpwstr></property>"),
         {{"C", {"New", std::nullopt}}},
         whole(carried("<property name=\"C\" pid=\"2\"><vt:lpwstr><!--x-->New</vt:lpwstr></property>"))},
        {"the blanks around the old value go with it",
         existing("<property name=\"C\" pid=\"4\">\n  <vt:lpwstr>\n   Old\n  </vt:lpwstr>\n</property>"),
         {{"C", {"New", std::nullopt}}},
         whole(carried("<property name=\"C\" pid=\"2\">\n  <vt:lpwstr>New</vt:lpwstr>\n</property>"))},
    };
    for (const auto& c : cases) {
        const std::string once = merged(c.part, c.map);
        EXPECT_EQ(once, c.expected) << c.name;
        EXPECT_EQ(merged(once, c.map), once) << c.name;
    }
}

TEST(CustomMerge, EmptyMapReturnsThePartAsRead) {
    for (const std::string& part : {existing(simple(7, "A", "lpwstr", "a")), std::string("<a><b></a>")}) {
        EXPECT_EQ(merged(part, {}), part);
    }
}

// A part the merge cannot read to its end is refused rather than cut short at the damage.
TEST(CustomMerge, APartThatCannotBeReadInFullIsRefused) {
    const std::string before = simple(4, "Before", "lpwstr", "b");
    const std::string after = simple(5, "After", "lpwstr", "a");
    const std::string parts[] = {
        existing(before + "<property name=\"Broken\"><vt:lpwstr>x</vt:i4></property>" + after),
        existing(before + "<property name=\"Cut\"><vt:lpwstr>x</vt:lpw"),
        "<Properties>" + before + "<property name=\"Open\"><vt:lpwstr>x",
        existing(before + "<property name=\"Outer\"><property name=\"Inner\"></property></property>" + after),
        "<Properties>" + before + after + "</Propertiez>",
    };
    for (const std::string& part : parts) {
        auto refused = merge_custom_xml(part, {{"Before", {"c", std::nullopt}}});
        ASSERT_FALSE(refused.has_value()) << part;
        ASSERT_TRUE(refused.error().docx().has_value()) << part;
        EXPECT_EQ(refused.error().docx()->kind(), DocxErrorKind::Xml) << part;
        EXPECT_NE(refused.error().text().find(" at byte offset "), std::string::npos)
            << refused.error().text();
    }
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
        carried(simple(3, "Plain", "lpwstr", "P")) +
        "  <property pid='4' name=\"Blank\"><vt:lpwstr/></property>\n" +
        "  <property name=\"Bare\" pid=\"5\">text</property>\n" +
        "  <property name=\"CD\" pid=\"6\"><vt:lpwstr><![CDATA[<x>]]></vt:lpwstr></property>\n" +
        "  <property pid=\"7\"><vt:lpwstr>n</vt:lpwstr></property>\n" +
        "  <property pid=\"8\" name=\"NoPid\"><vt:lpwstr>&nbsp;</vt:lpwstr></property>\n" +
        "  <property name=\"Closed\" pid=\"9\"/>\n");
    const std::string once = merged(part, map);
    EXPECT_EQ(once, expected);
    EXPECT_EQ(merged(once, map), once);

    // What the loader reads from the merged part is what it read before, apart from the edit.
    DocumentMetadata before;
    DocumentMetadata after;
    parse_custom_xml(part, before);
    parse_custom_xml(once, after);
    before.custom.at("Plain").value = std::string("P");
    EXPECT_EQ(after.custom, before.custom);
    EXPECT_TRUE(after.warnings.empty());
}

TEST(CustomMerge, AVectorKeepsItsItemsAndItsShownItemTakesTheEdit) {
    const std::string part = existing(
        "<property pid=\"3\" name=\"Tags\"><vt:vector size=\"3\" baseType=\"lpwstr\"><vt:lpwstr>a</vt:lpwstr>"
        "<vt:lpwstr>b</vt:lpwstr><vt:lpwstr>c</vt:lpwstr></vt:vector></property>"
        "<property pid=\"4\" name=\"Mixed\"><vt:vector size=\"2\" "
        "baseType=\"variant\"><vt:variant><vt:lpwstr>x"
        "</vt:lpwstr></vt:variant><vt:variant><vt:i4>1</vt:i4></vt:variant></vt:vector></property>");
    const std::string once = merged(part, {{"Tags", {"z", std::nullopt}}, {"Mixed", {"2", "i4"}}});
    EXPECT_EQ(
        once,
        whole(carried("<property pid=\"2\" name=\"Tags\"><vt:vector size=\"3\" baseType=\"lpwstr\">"
                      "<vt:lpwstr>a</vt:lpwstr><vt:lpwstr>b</vt:lpwstr><vt:lpwstr>z</vt:lpwstr></vt:vector>"
                      "</property>") +
              carried("<property pid=\"3\" name=\"Mixed\"><vt:vector size=\"2\" baseType=\"variant\">"
                      "<vt:variant><vt:lpwstr>x</vt:lpwstr></vt:variant><vt:variant><vt:i4>2</vt:i4>"
                      "</vt:variant></vt:vector></property>")));

    // An item cannot take another type than its vector's: refused, naming the property.
    auto refused = merge_custom_xml(part, {{"Tags", {"5", "i4"}}});
    ASSERT_FALSE(refused.has_value());
    EXPECT_EQ(refused.error().text(),
              "Cannot change custom property \"Tags\" to type i4: its value stands inside <vt:vector>");
}

TEST(CustomMerge, EditsLandInPropertiesWithoutText) {
    const std::string part = existing(
        "<property pid=\"3\" name=\"Blank\"><vt:lpwstr/></property><property pid=\"4\" "
        "name=\"Bare\">t</property>"
        "<property pid=\"5\" name=\"Closed\"/><property pid=\"6\" name=\"Empty\"><vt:vector size=\"1\">"
        "<vt:i4></vt:i4></vt:vector></property><property pid=\"7\" name=\"Data\"><vt:lpwstr><![CDATA[d]]>"
        "</vt:lpwstr></property>");
    const CustomMap map = {{"Blank", {"b", std::nullopt}},
                           {"Bare", {"5", "i4"}},
                           {"Closed", {"c", std::nullopt}},
                           {"Empty", {"9", std::nullopt}},
                           {"Data", {"e", std::nullopt}}};
    const std::string once = merged(part, map);
    EXPECT_EQ(once, whole(carried("<property pid=\"2\" name=\"Blank\"><vt:lpwstr>b</vt:lpwstr></property>") +
                          carried("<property pid=\"3\" name=\"Bare\"><vt:i4>5</vt:i4></property>") +
                          carried("<property pid=\"4\" name=\"Closed\"><vt:lpwstr>c</vt:lpwstr></property>") +
                          carried("<property pid=\"5\" name=\"Empty\"><vt:vector size=\"1\"><vt:i4>9</vt:i4>"
                                  "</vt:vector></property>") +
                          carried("<property pid=\"6\" name=\"Data\"><vt:lpwstr>e</vt:lpwstr></property>")));
    EXPECT_EQ(merged(once, map), once);

    const std::string nothing_to_hold =
        existing("<property pid=\"3\" name=\"N\"><o:x xmlns:o=\"u\"/></property>");
    auto refused = merge_custom_xml(nothing_to_hold, {{"N", {"v", std::nullopt}}});
    ASSERT_FALSE(refused.has_value());
    EXPECT_EQ(refused.error().text(),
              "Cannot save custom property \"N\": it holds no value element the new value can go into");
}

TEST(CustomMerge, CarriedPropertiesTakeTheDeclarationsTheyNeed) {
    // The generated root binds only the standard default namespace and "vt"; a prefix the property
    // has from the old root, or that the old root binds otherwise, is declared on the property.
    const std::string part =
        "<Properties xmlns=\"other\" xmlns:vt=\"old-vt\" xmlns:o=\"u\">"
        "<property name=\"F\" pid=\"2\"><vt:lpwstr>x</vt:lpwstr><o:thing>x</o:thing></property>"
        "<property name=\"O\" pid=\"3\" xmlns:o=\"own\"><o:thing>x</o:thing></property>"
        "<property name=\"A\" pid=\"4\" o:flag='1'/>"
        "<property name=\"S\" pid=\"5\"><o:a xmlns:o=\"w\"/><o:b/><p:unbound/></property>"
        "</Properties>";
    EXPECT_EQ(
        merged(part, {{"New", {"n", std::nullopt}}}),
        whole(carried("<property xmlns=\"other\" xmlns:o=\"u\" xmlns:vt=\"old-vt\" name=\"F\" pid=\"2\">"
                      "<vt:lpwstr>x</vt:lpwstr><o:thing>x</o:thing></property>") +
              carried("<property xmlns=\"other\" name=\"O\" pid=\"3\" xmlns:o=\"own\"><o:thing>x</o:thing>"
                      "</property>") +
              carried("<property xmlns=\"other\" xmlns:o=\"u\" name=\"A\" pid=\"4\" o:flag='1'/>") +
              carried("<property xmlns=\"other\" xmlns:o=\"u\" name=\"S\" pid=\"5\"><o:a xmlns:o=\"w\"/>"
                      "<o:b/><p:unbound/></property>") +
              generated(6, "New", "lpwstr", "n")));
}

// Values must fit the type they will stand under: the edit's type, else the property's own.
TEST(CustomMerge, ValuesThatDoNotFitTheirTypeAreRefused) {
    const std::string part =
        existing(simple(2, "Count", "i4", "1") + simple(3, "Flag", "bool", "true") +
                 simple(4, "Size", "ui1", "1") + simple(5, "Ratio", "r8", "1") +
                 simple(6, "When", "filetime", "2024-01-02T03:04:05Z") + simple(7, "Text", "lpwstr", "t"));
    struct Case {
        CustomMap map;
        std::string error;  // empty: fits
    };
    const Case cases[] = {
        {{{"Count", {"Qehepaco", std::nullopt}}},
         "Cannot save custom property \"Count\" of type i4: \"Qehepaco\" is not a whole number"},
        {{{"Count", {"", std::nullopt}}},
         "Cannot save custom property \"Count\" of type i4: \"\" is not a whole number"},
        {{{"Size", {"256", std::nullopt}}},
         "Cannot save custom property \"Size\" of type ui1: \"256\" is not between 0 and 255"},
        {{{"Flag", {"yes", std::nullopt}}},
         "Cannot save custom property \"Flag\" of type bool: \"yes\" is not true, false, 1 or 0"},
        {{{"Ratio", {"1,5", std::nullopt}}},
         "Cannot save custom property \"Ratio\" of type r8: \"1,5\" is not a number"},
        {{{"When", {"yesterday", std::nullopt}}},
         "Cannot save custom property \"When\" of type filetime: \"yesterday\" is not an RFC 3339 date-time"},
        {{{"Text", {"x", "i4"}}},
         "Cannot save custom property \"Text\" of type i4: \"x\" is not a whole number"},
        {{{"Added", {"x", "int"}}},
         "Cannot save custom property \"Added\" of type int: \"x\" is not a whole number"},
        {{{"Count", {"-12", std::nullopt}},
          {"Flag", {"0", std::nullopt}},
          {"Ratio", {"1e5", std::nullopt}},
          {"When", {"2024-05-06T07:08:09+02:00", std::nullopt}},
          {"Text", {"any text", std::nullopt}},
          {"Added", {"7", "i8"}}},
         ""},
    };
    for (const auto& c : cases) {
        auto result = merge_custom_xml(part, c.map);
        if (c.error.empty()) {
            EXPECT_TRUE(result.has_value()) << result.error().text();
        } else {
            ASSERT_FALSE(result.has_value()) << c.error;
            EXPECT_EQ(result.error().text(), c.error);
        }
    }
}

}  // namespace
}  // namespace dovrelle

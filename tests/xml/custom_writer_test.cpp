/*
 * Checks the two ways the custom part is written. build_custom_xml renders a MetadataUpdate's
 * custom map from nothing in a fixed layout. merge_custom_xml edits an existing part and must
 * change only the pids, the edited values and the added properties. Expected texts are built from
 * generated() and whole() here and from existing(), simple(), added() and with_added() in the
 * shared header, so input and output are spelled from the same pieces. Most merge cases merge
 * their own output again and expect no change. One case also reads the merged part back with
 * parse_custom_xml to show the loader sees only the edit.
 */
#include "parser_writer/custom/custom_writer.hpp"

#include <gtest/gtest.h>

#include <string>

#include "parser_parts/custom/custom_part.hpp"
#include "xml/custom_merge_texts.hpp"

namespace dovrelle::test {
namespace {

// This is the header the generator writes: the declaration plus the root start tag binding both
// namespaces. HeaderIsFixed pins its length.
constexpr std::string_view k_header =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
    "<Properties xmlns=\"http://schemas.openxmlformats.org/officeDocument/2006/custom-properties\" "
    "xmlns:vt=\"http://schemas.openxmlformats.org/officeDocument/2006/docPropsVTypes\">\n";

// A property exactly as the generator writes it.
std::string generated(int pid, std::string_view name, std::string_view type, std::string_view value) {
    // The indents and newlines are part of the compared bytes, so any change to the generator's
    // spacing has to be mirrored here.
    return "  <property fmtid=\"{D5CDD505-2E9C-101B-9397-08002B2CF9AE}\" pid=\"" + std::to_string(pid) +
           "\" name=\"" + std::string(name) + "\">\n    <vt:" + std::string(type) + ">" + std::string(value) +
           "</vt:" + std::string(type) + ">\n  </property>\n";
}

// There is no newline after the root end tag, which BuildFromTheMapAlone also checks with
// ends_with.
std::string whole(std::string_view properties) {
    return std::string(k_header) + std::string(properties) + "</Properties>";
}

// Pins the header's byte length, so any edit to its text fails here even before the layout
// comparisons.
TEST(CustomGeneration, HeaderIsFixed) { EXPECT_EQ(k_header.size(), 229u); }

// An empty custom map builds no part at all, which the returned value shows by testing false.
TEST(CustomGeneration, BuildFromTheMapAlone) {
    MetadataUpdate update;
    EXPECT_FALSE(build_custom_xml(update));

    // Both the name and the value are escaped: <, &, >, apostrophe and quote become named
    // references. A line feed becomes &#10; and a carriage return &#13;, so a reader's attribute
    // and line-end normalisation cannot turn them into spaces or newlines.
    update.custom["Client <&> 'x'\n"] = {"a<b's \"q\"\r", std::nullopt};
    EXPECT_EQ(build_custom_xml(update), whole(generated(2, "Client &lt;&amp;&gt; &apos;x&apos;&#10;",
                                                        "lpwstr", "a&lt;b&apos;s &quot;q&quot;&#13;")));

    update.custom.clear();
    // The type given in each update becomes the value element's name, here vt:i4 and vt:bool, and
    // the value text is written unchanged.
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
    // The built part ends right at the root end tag.
    EXPECT_TRUE(built->ends_with("</Properties>"));
}

// Only the pids, the edited values and the added properties change: every other byte of the part
// stays as it was.
TEST(CustomMerge, ByteExactCases) {
    // name labels failures, part is the input, map holds the edits keyed by property name, and
    // expected is the exact merged text.
    struct Case {
        std::string name;
        std::string part;
        CustomMap map;
        std::string expected;
    };
    const std::string ns =
        " xmlns=\"" + std::string(k_custom_ns) + "\" xmlns:vt=\"" + std::string(k_vt_ns) + "\"";
    // The other namespace pair a part may be written in. Its case expects the pair kept on the
    // root and used for the added property.
    const std::string strict_ns =
        " xmlns=\"http://purl.oclc.org/ooxml/officeDocument/customProperties\" "
        "xmlns:vt=\"http://purl.oclc.org/ooxml/officeDocument/docPropsVTypes\"";
    // None of the extra declarations, mc:Ignorable or xml:lang may be dropped or reordered by the
    // merge.
    const std::string rich_root =
        "<Properties" + ns +
        " xmlns:mc=\"http://schemas.openxmlformats.org/markup-compatibility/2006\" xmlns:x14=\"urn:x\" "
        "mc:Ignorable=\"x14\" xml:lang=\"de-DE\">";
    // The declared encoding decides how new characters beyond ASCII are written. In the last case
    // é becomes &#xE9; and U+1F600 becomes &#x1F600;, in the name as well as the value.
    const std::string latin1 = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>";
    // The reference &co; declared here is kept as written while its property is untouched.
    const std::string doctype = "<?xml version=\"1.0\"?>\n<!DOCTYPE Properties [<!ENTITY co \"Acme\">]>\n";
    // A second top-level element, which the merge reads as the lenient reader does.
    const auto after_root = [&ns](int pid) {
        // The element stands after the root's end, so it declares both namespaces itself instead
        // of inheriting them.
        return "<property" + ns + " name=\"B\" pid=\"" + std::to_string(pid) +
               "\"><vt:i4>1</vt:i4></property>";
    };
    // Pids are rewritten from 2 in file order, then given to additions, then to properties after
    // the root. So 5, 9 and 12 become 2, 3 and 4, New takes 5, and after_root(8) becomes 4 behind
    // the addition at 3. An edit keeps the property's own type unless the update names one. Of two
    // equal names it lands in the later one unless that one is blank. Names match case-sensitively
    // against their unescaped text. New properties go right before the root's end tag, in the
    // root's prefixes, or with their own declarations when the root binds none usable.
    const Case cases[] = {
        {"new name follows the existing ones, renumbered",
         existing(simple(5, "A", "lpwstr", "a") + simple(9, "B", "i4", "1") +
                  simple(12, "C", "bool", "true")),
         {{"New", {"n", std::nullopt}}},
         with_added(existing(simple(2, "A", "lpwstr", "a") + simple(3, "B", "i4", "1") +
                             simple(4, "C", "bool", "true")),
                    added(5, "New", "n"))},
        {"existing type kept without vt_type",
         existing(simple(7, "N", "i4", "1")),
         {{"N", {"42", std::nullopt}}},
         existing(simple(2, "N", "i4", "42"))},
        {"vt_type replaces the type",
         existing(simple(2, "N", "lpwstr", "1")),
         {{"N", {"7", "i4"}}},
         existing(simple(2, "N", "i4", "7"))},
        {"of two equal names the later one, which the loader shows, changes",
         existing(simple(2, "D", "lpwstr", "one") + simple(3, "D", "lpwstr", "two")),
         {{"D", {"new", std::nullopt}}},
         existing(simple(2, "D", "lpwstr", "one") + simple(3, "D", "lpwstr", "new"))},
        {"a later blank property of the name is not the one shown",
         existing(simple(2, "D", "lpwstr", "one") + simple(3, "D", "lpwstr", " ")),
         {{"D", {"new", std::nullopt}}},
         existing(simple(2, "D", "lpwstr", "new") + simple(3, "D", "lpwstr", " "))},
        {"escaped name read plain and kept as written",
         existing(simple(2, "R&amp;D", "lpwstr", "x")),
         {{"R&D", {"y<'", std::nullopt}}},
         existing(simple(2, "R&amp;D", "lpwstr", "y&lt;&apos;"))},
        {"names compare case-sensitively",
         existing(simple(2, "Name", "lpwstr", "x")),
         {{"name", {"y", std::nullopt}}},
         with_added(existing(simple(2, "Name", "lpwstr", "x")), added(3, "name", "y"))},
        {"untouched values keep blanks and references",
         existing(simple(2, "S", "lpwstr", " a&#13;&#10;b ") + simple(3, "T", "lpwstr", "t")),
         {{"T", {"u", std::nullopt}}},
         existing(simple(2, "S", "lpwstr", " a&#13;&#10;b ") + simple(3, "T", "lpwstr", "u"))},
        {"a carriage return in a new value is written as a reference",
         existing(simple(2, "T", "lpwstr", "t")),
         {{"T", {"a\r\nb", std::nullopt}}},
         existing(simple(2, "T", "lpwstr", "a&#13;\nb"))},
        {"a value split by a comment is written once",
         existing("<property name=\"C\" pid=\"4\"><vt:lpwstr>Old<!--x-->Val</vt:lpwstr></property>"),
         {{"C", {"New", std::nullopt}}},
         existing("<property name=\"C\" pid=\"2\"><vt:lpwstr><!--x-->New</vt:lpwstr></property>")},
        {"the blanks around the old value go with it",
         existing("<property name=\"C\" pid=\"4\">\n  <vt:lpwstr>\n   Old\n  </vt:lpwstr>\n</property>"),
         {{"C", {"New", std::nullopt}}},
         existing("<property name=\"C\" pid=\"2\">\n  <vt:lpwstr>New</vt:lpwstr>\n</property>")},
        {"a property without a pid gets one",
         existing("<property name=\"A\"><vt:lpwstr>a</vt:lpwstr></property>"),
         {{"A", {"b", std::nullopt}}},
         existing("<property pid=\"2\" name=\"A\"><vt:lpwstr>b</vt:lpwstr></property>")},
        {"a strict part stays strict and new properties take its namespaces",
         "<Properties" + strict_ns + ">" + simple(3, "A", "lpwstr", "a") + "</Properties>",
         {{"A", {"b", std::nullopt}}, {"N", {"n", std::nullopt}}},
         "<Properties" + strict_ns + ">" + simple(2, "A", "lpwstr", "b") + added(3, "N", "n") +
             "</Properties>"},
        {"declarations, mc:Ignorable and xml:lang on the root stay",
         rich_root + simple(2, "A", "lpwstr", "a") + "</Properties>",
         {{"A", {"b", std::nullopt}}},
         rich_root + simple(2, "A", "lpwstr", "b") + "</Properties>"},
        {"comments and processing instructions between properties stay",
         existing("<!-- one -->" + simple(2, "A", "lpwstr", "a") + "<?keep me?>" +
                  simple(3, "B", "lpwstr", "b")),
         {{"B", {"c", std::nullopt}}},
         existing("<!-- one -->" + simple(2, "A", "lpwstr", "a") + "<?keep me?>" +
                  simple(3, "B", "lpwstr", "c"))},
        {"a wrapper keeps its other content and its property takes the edit",
         existing("<w:group xmlns:w=\"urn:w\" w:k=\"1\"><w:note>n</w:note>" + simple(7, "A", "lpwstr", "a") +
                  "</w:group>"),
         {{"A", {"b", std::nullopt}}},
         existing("<w:group xmlns:w=\"urn:w\" w:k=\"1\"><w:note>n</w:note>" + simple(2, "A", "lpwstr", "b") +
                  "</w:group>")},
        {"a DOCTYPE and the references it declares stay",
         doctype + "<Properties" + ns + ">" + simple(2, "Firm", "lpwstr", "&co;") +
             simple(3, "A", "lpwstr", "a") + "</Properties>",
         {{"A", {"b", std::nullopt}}},
         doctype + "<Properties" + ns + ">" + simple(2, "Firm", "lpwstr", "&co;") +
             simple(3, "A", "lpwstr", "b") + "</Properties>"},
        {"a self-closing root is opened to hold the new property",
         "<Properties" + ns + " />",
         {{"N", {"n", std::nullopt}}},
         "<Properties" + ns + " >" + added(2, "N", "n") + "</Properties>"},
        {"blanks in the root's end tag",
         "<Properties" + ns + ">" + simple(2, "A", "lpwstr", "a") + "</Properties\n>",
         {{"N", {"n", std::nullopt}}},
         "<Properties" + ns + ">" + simple(2, "A", "lpwstr", "a") + added(3, "N", "n") + "</Properties\n>"},
        {"other prefixes: the property is found and new ones are spelled the same way",
         "<op:Properties xmlns:op=\"" + std::string(k_custom_ns) + "\" xmlns:v=\"" + std::string(k_vt_ns) +
             "\"><op:property name=\"A\" pid=\"4\"><v:i4>1</v:i4></op:property></op:Properties>",
         {{"A", {"2", std::nullopt}}, {"N", {"n", std::nullopt}}},
         "<op:Properties xmlns:op=\"" + std::string(k_custom_ns) + "\" xmlns:v=\"" + std::string(k_vt_ns) +
             "\"><op:property name=\"A\" pid=\"2\"><v:i4>2</v:i4></op:property>" +
             added(3, "N", "n", "op:property", "v:") + "</op:Properties>"},
        {"a property after the root's end is numbered after the additions, in file order",
         existing(simple(9, "A", "lpwstr", "a")) + after_root(8),
         {{"N", {"n", std::nullopt}}},
         with_added(existing(simple(2, "A", "lpwstr", "a")), added(3, "N", "n")) + after_root(4)},
        {"a root that binds neither namespace: new properties declare them",
         "<Properties/>",
         {{"Only", {"v", std::nullopt}}},
         "<Properties>" +
             added(2, "Only", "v", "property", "vt:",
                   " xmlns=\"" + std::string(k_custom_ns) + "\" xmlns:vt=\"" + std::string(k_vt_ns) + "\"") +
             "</Properties>"},
        {"a root prefix holding a colon cannot spell a name: new properties declare the namespace",
         "<Properties xmlns:a:b=\"" + std::string(k_custom_ns) + "\" xmlns:vt=\"" + std::string(k_vt_ns) +
             "\"/>",
         {{"N", {"n", std::nullopt}}},
         "<Properties xmlns:a:b=\"" + std::string(k_custom_ns) + "\" xmlns:vt=\"" + std::string(k_vt_ns) +
             "\">" + added(2, "N", "n", "property", "vt:", " xmlns=\"" + std::string(k_custom_ns) + "\"") +
             "</Properties>"},
        {"a property element of another namespace is no property",
         existing("<e:property xmlns:e=\"urn:e\" name=\"A\" pid=\"9\"><vt:lpwstr>a</vt:lpwstr></e:property>"),
         {{"A", {"b", std::nullopt}}},
         with_added(
             existing(
                 "<e:property xmlns:e=\"urn:e\" name=\"A\" pid=\"9\"><vt:lpwstr>a</vt:lpwstr></e:property>"),
             added(2, "A", "b"))},
        {"a CDATA value is the value and is replaced in place",
         existing("<property name=\"C\" pid=\"2\"><vt:lpwstr><![CDATA[<old>]]></vt:lpwstr></property>"),
         {{"C", {"new", std::nullopt}}},
         existing("<property name=\"C\" pid=\"2\"><vt:lpwstr>new</vt:lpwstr></property>")},
        {"text after the value's end tag is not the value",
         existing("<property name=\"S\" pid=\"2\"><vt:lpwstr>a</vt:lpwstr>stray</property>"),
         {{"S", {"b", std::nullopt}}},
         existing("<property name=\"S\" pid=\"2\"><vt:lpwstr>b</vt:lpwstr>stray</property>")},
        {"a part declared in another encoding takes new characters beyond ASCII as references",
         latin1 + "<Properties" + ns +
             "><property name=\"A\" pid=\"2\"><vt:lpwstr>a</vt:lpwstr></property></Properties>",
         {{"A", {"Caf\u00e9", std::nullopt}}, {"N\u00e9", {"\U0001F600", std::nullopt}}},
         latin1 + "<Properties" + ns +
             "><property name=\"A\" pid=\"2\"><vt:lpwstr>Caf&#xE9;</vt:lpwstr></property>" +
             added(3, "N&#xE9;", "&#x1F600;") + "</Properties>"},
    };
    // merged() fails the test if the merge is refused and then yields an empty string. Merging the
    // output a second time must return it byte for byte, so renumbering and edits are stable and
    // nothing is added twice.
    for (const auto& c : cases) {
        const std::string once = merged(c.part, c.map);
        EXPECT_EQ(once, c.expected) << c.name;
        EXPECT_EQ(merged(once, c.map), once) << c.name;
    }
}

// With an empty map the part comes back unchanged, so pid 7 stays 7, and even the ill-formed
// <a><b></a> is not refused.
TEST(CustomMerge, EmptyMapReturnsThePartAsRead) {
    for (const std::string& part : {existing(simple(7, "A", "lpwstr", "a")), std::string("<a><b></a>")}) {
        EXPECT_EQ(merged(part, {}), part);
    }
}

// Only Plain is edited. The odd-shaped properties around it keep every byte except their pid,
// which is renumbered in file order, so 7, 3, 8, 9, 3 and 4 become 2 to 7. NoPid gets pid 8
// inserted right after the element name, and Closed goes from 6 to 9. The single-quoted pid='8'
// becomes pid='4' with its quotes kept.
TEST(CustomMerge, PropertiesThatDoNotFitTheRecordStayAsTheyAre) {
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

    const std::string expected = existing(
        "<property fmtid=\"{F}\" pid=\"2\" name=\"Tags\">\r\n  <vt:vector size=\"2\" baseType=\"lpwstr\">"
        "<vt:lpwstr>a</vt:lpwstr><vt:lpwstr>b</vt:lpwstr></vt:vector>\r\n</property>\r\n" +
        simple(3, "Plain", "lpwstr", "P") + "<property pid='4' name=\"Blank\"><vt:lpwstr/></property>" +
        "<property name=\"Bare\" pid=\"5\">text</property><!-- between -->" +
        "<property name=\"CD\" pid=\"6\"><vt:lpwstr><![CDATA[<x>]]></vt:lpwstr></property>" +
        "<property pid=\"7\"><vt:lpwstr>n</vt:lpwstr></property>" +
        "<property pid=\"8\" name=\"NoPid\"><vt:lpwstr>&nbsp;</vt:lpwstr></property>" +
        "<property name=\"Closed\" pid=\"9\"/>");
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
    // Renumbering and the edit leave the part readable by the tolerant wrapper without any
    // warning.
    EXPECT_TRUE(after.warnings.empty());
}

// An edit to a vector lands in its last item, the one the test name calls shown: Tags' c becomes
// z, while a, b and size="3" stay. Mixed names i4, the type its last variant already holds, and is
// accepted. Naming a different type for Tags' lpwstr items is refused.
TEST(CustomMerge, AVectorKeepsItsItemsAndItsShownItemTakesTheEdit) {
    const std::string part = existing(
        "<property pid=\"3\" name=\"Tags\"><vt:vector size=\"3\" baseType=\"lpwstr\"><vt:lpwstr>a</vt:lpwstr>"
        "<vt:lpwstr>b</vt:lpwstr><vt:lpwstr>c</vt:lpwstr></vt:vector></property>"
        "<property pid=\"4\" name=\"Mixed\"><vt:vector size=\"2\" "
        "baseType=\"variant\"><vt:variant><vt:lpwstr>x"
        "</vt:lpwstr></vt:variant><vt:variant><vt:i4>1</vt:i4></vt:variant></vt:vector></property>");
    const std::string once = merged(part, {{"Tags", {"z", std::nullopt}}, {"Mixed", {"2", "i4"}}});
    EXPECT_EQ(once,
              existing("<property pid=\"2\" name=\"Tags\"><vt:vector size=\"3\" baseType=\"lpwstr\">"
                       "<vt:lpwstr>a</vt:lpwstr><vt:lpwstr>b</vt:lpwstr><vt:lpwstr>z</vt:lpwstr></vt:vector>"
                       "</property>"
                       "<property pid=\"3\" name=\"Mixed\"><vt:vector size=\"2\" baseType=\"variant\">"
                       "<vt:variant><vt:lpwstr>x</vt:lpwstr></vt:variant><vt:variant><vt:i4>2</vt:i4>"
                       "</vt:variant></vt:vector></property>"));

    // An item cannot take another type than its vector's: refused, naming the property.
    auto refused = merge_custom_xml(part, {{"Tags", {"5", "i4"}}});
    ASSERT_FALSE(refused.has_value());
    EXPECT_EQ(refused.error().text(),
              "Cannot change custom property \"Tags\" to type i4: its value stands inside <vt:vector>");
}

// Where there is no text to replace, a value element is made or filled. A self-closing
// <vt:lpwstr/> is opened. Bare's loose text t is replaced by <vt:i4>5</vt:i4>. The self-closing
// Closed and Own get an lpwstr because no type is given. The empty vector item keeps its i4 and
// takes 9.
TEST(CustomMerge, EditsLandInPropertiesWithoutText) {
    const std::string part = existing(
        "<property pid=\"3\" name=\"Blank\"><vt:lpwstr/></property><property pid=\"4\" "
        "name=\"Bare\">t</property>"
        "<property pid=\"5\" name=\"Closed\"/><property pid=\"6\" name=\"Empty\"><vt:vector size=\"1\">"
        "<vt:i4></vt:i4></vt:vector></property>"
        "<p:property xmlns:p=\"" +
        std::string(k_custom_ns) + "\" name=\"Own\"/>");
    const CustomMap map = {{"Blank", {"b", std::nullopt}},
                           {"Bare", {"5", "i4"}},
                           {"Closed", {"c", std::nullopt}},
                           {"Empty", {"9", std::nullopt}},
                           {"Own", {"o", std::nullopt}}};
    const std::string once = merged(part, map);
    // The p:property keeps its own prefix while its new value uses the root's vt prefix. Its pid
    // goes right after the element name, ahead of its declaration.
    EXPECT_EQ(once,
              existing("<property pid=\"2\" name=\"Blank\"><vt:lpwstr>b</vt:lpwstr></property>"
                       "<property pid=\"3\" name=\"Bare\"><vt:i4>5</vt:i4></property>"
                       "<property pid=\"4\" name=\"Closed\"><vt:lpwstr>c</vt:lpwstr></property>"
                       "<property pid=\"5\" name=\"Empty\"><vt:vector size=\"1\"><vt:i4>9</vt:i4>"
                       "</vt:vector></property>"
                       "<p:property pid=\"6\" xmlns:p=\"" +
                       std::string(k_custom_ns) + "\" name=\"Own\"><vt:lpwstr>o</vt:lpwstr></p:property>"));
    // On the second pass the created elements are ordinary values holding the same text, so
    // nothing changes.
    EXPECT_EQ(merged(once, map), once);

    // Where the part binds no prefix to the variant types, the wrapped value declares one.
    EXPECT_EQ(
        merged("<Properties xmlns=\"" + std::string(k_custom_ns) + "\"><property name=\"A\"/></Properties>",
               {{"A", {"a", std::nullopt}}}),
        "<Properties xmlns=\"" + std::string(k_custom_ns) +
            "\"><property pid=\"2\" name=\"A\"><vt:lpwstr xmlns:vt=\"" + std::string(k_vt_ns) +
            "\">a</vt:lpwstr></property></Properties>");

    // The property's only child is an element of another namespace, so there is nowhere to put a
    // value and the merge refuses.
    const std::string nothing_to_hold =
        existing("<property pid=\"3\" name=\"N\"><o:x xmlns:o=\"u\"/></property>");
    auto refused = merge_custom_xml(nothing_to_hold, {{"N", {"v", std::nullopt}}});
    ASSERT_FALSE(refused.has_value());
    EXPECT_EQ(refused.error().text(),
              "Cannot save custom property \"N\": it holds no value element the new value can go into");
}

}  // namespace
}  // namespace dovrelle::test

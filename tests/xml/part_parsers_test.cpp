/*
 * Drives parse_core_xml and parse_app_xml over whole parts that the helpers build. The tests check
 * which elements count as fields (by namespace URI and exact local name, at any depth) and how a
 * field's text is assembled from character data, references and CDATA. They also check how
 * revision, counts and flags convert, and what stays set when the reader stops on an XML error.
 * Read texts are trimmed at both ends but are neither collapsed nor canonicalised; that is left to
 * normalize.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "parser_parts/app/app_part.hpp"
#include "parser_parts/core/core_part.hpp"

namespace dovrelle {
namespace {

// Wraps a body in a UTF-8 declaration and a coreProperties root that binds cp, dc and dcterms, so
// bodies can use those prefixes directly.
std::string core_part(std::string_view body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
           "<cp:coreProperties"
           " xmlns:cp=\"http://schemas.openxmlformats.org/package/2006/metadata/core-properties\""
           " xmlns:dc=\"http://purl.org/dc/elements/1.1/\" xmlns:dcterms=\"http://purl.org/dc/terms/\">" +
           std::string(body) + "</cp:coreProperties>";
}

// EXPECT_TRUE does not stop the test, so a failed parse still returns whatever core fields were
// filled.
CoreProperties parse_core(std::string_view body) {
    DocumentMetadata doc;
    EXPECT_TRUE(parse_core_xml(core_part(body), doc)) << body;
    return doc.core;
}

constexpr std::string_view k_app_open =
    "<Properties xmlns=\"http://schemas.openxmlformats.org/officeDocument/2006/extended-properties\""
    " xmlns:vt=\"http://schemas.openxmlformats.org/officeDocument/2006/docPropsVTypes\">";

// The open tag can be swapped to try other root namespaces, while the end tag stays </Properties>.
AppProperties parse_app(std::string_view body, std::string_view open = k_app_open) {
    DocumentMetadata doc;
    const std::string xml = std::string(open) + std::string(body) + "</Properties>";
    EXPECT_TRUE(parse_app_xml(xml, doc)) << body;
    return doc.app;
}

// Both ends are trimmed, Unicode white space included, but inner runs stay. The dates come back as
// written, and revision 007 converts to 7. dc:subject has no field and is skipped.
TEST(CorePartParser, ReadsTheSixFields) {
    const auto core = parse_core(
        "<dc:title>  Two   words </dc:title><dc:creator>\u3000Zhang San\u00A0</dc:creator>"
        "<cp:lastModifiedBy>Li</cp:lastModifiedBy><cp:revision>007</cp:revision>"
        "<dcterms:created xsi:type=\"dcterms:W3CDTF\">2024-01-02T03:04:05Z</dcterms:created>"
        "<dcterms:modified> 2024-01-02 </dcterms:modified><dc:subject>ignored</dc:subject>");
    EXPECT_EQ(core.title, "Two   words");
    EXPECT_EQ(core.creator, "Zhang San");
    EXPECT_EQ(core.last_modified_by, "Li");
    EXPECT_EQ(core.revision, 7);
    EXPECT_EQ(core.created, "2024-01-02T03:04:05Z");
    EXPECT_EQ(core.modified, "2024-01-02");
}

// &nbsp; is not an XML entity, so its element yields no title. An empty or white-space-only
// element sets nothing and does not clear an earlier title, while a later non-empty title replaces
// it. Text of child elements and comments is left out, and names match with exact case.
TEST(CorePartParser, TitleEdgeCases) {
    struct Case {
        std::string_view body;
        std::optional<std::string> title;
    };
    const Case cases[] = {
        {"<dc:title>Tom &amp; Jerry</dc:title>", "Tom & Jerry"},
        {"<dc:title>&#x41;&#66;</dc:title>", "AB"},
        {"<dc:title>A&nbsp;B</dc:title>", std::nullopt},
        {"<dc:title/>", std::nullopt},
        // Only text inside the element is its value, its CDATA sections included.
        {"<dc:title><![CDATA[held]]></dc:title>", "held"},
        {"<dc:title> A <![CDATA[&]]> B </dc:title>", "A & B"},
        {"<dc:title>A<!--c-->B</dc:title>", "AB"},
        {"<dc:title>Old</dc:title>stray", "Old"},
        {"<x><dc:title>a</dc:title>late</x>", "a"},
        {"<dc:title>a<x>inner</x>b</dc:title>", "ab"},
        {"<dc:title>\u3000</dc:title>", std::nullopt},
        {"<dc:title>first</dc:title><dc:title>second</dc:title>", "second"},
        {"<dc:title>one</dc:title><dc:title/>", "one"},
        {"<Title>case differs</Title>", std::nullopt},
        {"<a:b:title>two colons</a:b:title>", std::nullopt},
        // By namespace, whatever the prefix; the same local name in another namespace is not a title.
        {"<t:title xmlns:t=\"http://purl.org/dc/elements/1.1/\">any prefix</t:title>", "any prefix"},
        {"<title xmlns=\"http://purl.org/dc/elements/1.1/\">default</title>", "default"},
        {"<title>no namespace</title>", std::nullopt},
        {"<cp:title>core namespace</cp:title>", std::nullopt},
        {"<dc:title xmlns:dc=\"urn:other\">re-bound</dc:title>", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(parse_core(c.body).title, c.title) << c.body;
    }
}

// Revision accepts one optional sign, leading zeros and ASCII digits, within the signed 32-bit
// range. 2147483648 is one past the maximum and stays unset.
TEST(CorePartParser, RevisionConversion) {
    struct Case {
        std::string_view text;
        std::optional<std::int32_t> revision;
    };
    const Case cases[] = {
        {"007", 7},
        {"+5", 5},
        {"-3", -3},
        {"2147483647", 2147483647},
        {"-2147483648", std::numeric_limits<std::int32_t>::min()},
        {"2147483648", std::nullopt},
        {"1.5", std::nullopt},
        {"+", std::nullopt},
        {"1 2", std::nullopt},
        {"++1", std::nullopt},
        {"\u0661", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(parse_core("<cp:revision>" + std::string(c.text) + "</cp:revision>").revision, c.revision)
            << c.text;
    }
    // A text that fails the conversion leaves an earlier value in place.
    EXPECT_EQ(parse_core("<cp:revision>4</cp:revision><cp:revision>x</cp:revision>").revision, 4);
}

// The root end tag is misspelt as </cp:core>, so the reader stops there. The title and creator
// read before it stay, and the lastModifiedBy after it is never read.
TEST(CorePartParser, ReaderErrorKeepsEarlierFields) {
    DocumentMetadata doc;
    const auto result = parse_core_xml(
        "<cp:coreProperties "
        "xmlns:cp=\"http://schemas.openxmlformats.org/package/2006/metadata/core-properties\""
        " xmlns:dc=\"http://purl.org/dc/elements/1.1/\"><dc:title>Kept</dc:title><dc:creator>Also</"
        "dc:creator></cp:core>"
        "<cp:lastModifiedBy>Never</cp:lastModifiedBy>",
        doc);
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error().kind(), DocxErrorKind::Xml);
    EXPECT_TRUE(result.error().text().starts_with("XML parsing error: end tag </cp:core> does not match"));
    EXPECT_EQ(doc.core.title, "Kept");
    EXPECT_EQ(doc.core.creator, "Also");
    EXPECT_FALSE(doc.core.last_modified_by);

    // An element the input ends in still holds its text, as the writer writes into it.
    DocumentMetadata cut;
    // substr cuts the 20-character </cp:coreProperties>, so the input ends inside an open
    // dc:title, and the reader still reports success.
    ASSERT_TRUE(parse_core_xml(core_part("").substr(0, core_part("").size() - 20) + "<dc:title>Cut", cut));
    EXPECT_EQ(cut.core.title, "Cut");

    // An empty part is no error and leaves every field at its default.
    DocumentMetadata empty;
    EXPECT_TRUE(parse_core_xml("", empty));
    EXPECT_EQ(empty, DocumentMetadata{});
}

// A reader error keeps every field met before it, the texts of the elements the fault interrupts
// included, in either part; nothing after the fault is read.
TEST(PartParsers, ReaderErrorKeepsTheTextOfTheElementStillOpen) {
    // In each case the fault arrives while the field element is open or as it closes. A child that
    // rebinds cp does not change the namespace the open element was read in. A field in another
    // namespace, or one whose text holds an undefined reference, never gets a value.
    const std::string app_close = "</Properties>";
    struct Case {
        const char* what;
        bool core;
        std::string xml;
        std::optional<std::string> kept;  // last_modified_by (core) or company (app)
    };
    const std::vector<Case> cases{
        {"misspelt end tag", true, core_part("<cp:lastModifiedBy>In Fault</cp:lastModifedBy>"), "In Fault"},
        {"end tag of the root", true, core_part("<cp:lastModifiedBy> In Fault </cp:coreProperties>"),
         "In Fault"},
        {"input ending inside an end tag", true,
         core_part("").substr(0, core_part("").size() - 20) + "<cp:lastModifiedBy>In Fault</cp:last",
         "In Fault"},
        {"a child's declaration does not rename it", true,
         core_part("<cp:lastModifiedBy>In Fault<x xmlns:cp=\"urn:other\"/></cp:lastModified>"), "In Fault"},
        {"a field of another namespace stays unset", true,
         core_part("<e:lastModifiedBy xmlns:e=\"urn:other\">In Fault</e:lastModifed>"), std::nullopt},
        {"an unresolvable reference stays unset", true,
         core_part("<cp:lastModifiedBy>In &bogus; Fault</cp:lastModifed>"), std::nullopt},
        {"misspelt app end tag", false, std::string(k_app_open) + "<Company>Acme</Compan>" + app_close,
         "Acme"},
        {"the fault inside a child", false,
         std::string(k_app_open) + "<Company>Acme<b xmlns=\"urn:other\">x</Company>" + app_close, "Acme"},
    };
    for (const Case& c : cases) {
        DocumentMetadata doc;
        // Both parsers take the same arguments, so one loop covers either part.
        const auto parsed = c.core ? parse_core_xml(c.xml, doc) : parse_app_xml(c.xml, doc);
        ASSERT_FALSE(parsed) << c.what;
        EXPECT_EQ(parsed.error().kind(), DocxErrorKind::Xml) << c.what;
        EXPECT_EQ(c.core ? doc.core.last_modified_by : doc.app.company, c.kept) << c.what;
    }
}

// The default namespace names the fields. A Company under another prefix bound to the same URI
// counts, and one in urn:other is skipped. Template is found inside an unknown wrapper, inner
// double spaces stay, and elements without a field, such as HeadingPairs, are ignored.
TEST(AppPartParser, ReadsEveryFieldOfTheAppNamespace) {
    const auto app = parse_app(
        "<Application> Microsoft  Office Word </Application><AppVersion> 16.0000 </AppVersion>"
        "<ep:Company xmlns:ep=\"http://schemas.openxmlformats.org/officeDocument/2006/extended-properties\">"
        "Acme &amp; Co</ep:Company><e:Company xmlns:e=\"urn:other\">Other</e:Company>"
        "<deep><Template>Normal.dotm</Template></deep>"
        "<Pages>3</Pages><Words>120</Words><Characters>700</Characters>"
        "<CharactersWithSpaces>800</CharactersWithSpaces><Lines>9</Lines><Paragraphs>4</Paragraphs>"
        "<TotalTime>12</TotalTime><DocSecurity>0</DocSecurity><LinksUpToDate>false</LinksUpToDate>"
        "<ScaleCrop>true</ScaleCrop><SharedDoc>false</SharedDoc>"
        "<HeadingPairs><vt:vector size=\"2\"><vt:variant><vt:lpstr>Title</vt:lpstr></vt:variant></vt:vector>"
        "</HeadingPairs>");
    EXPECT_EQ(app.application, "Microsoft  Office Word");
    EXPECT_EQ(app.app_version, "16.0000");
    EXPECT_EQ(app.company, "Acme & Co");
    EXPECT_EQ(app.template_, "Normal.dotm");
    EXPECT_EQ(app.pages, 3);
    EXPECT_EQ(app.words, 120);
    EXPECT_EQ(app.characters, 700);
    EXPECT_EQ(app.characters_with_spaces, 800);
    EXPECT_EQ(app.lines, 9);
    EXPECT_EQ(app.paragraphs, 4);
    EXPECT_EQ(app.total_time, 12);
    EXPECT_EQ(app.doc_security, 0);
    EXPECT_EQ(app.links_up_to_date, false);
    EXPECT_EQ(app.scale_crop, true);
    EXPECT_EQ(app.shared_doc, false);
}

// The strict namespace URI is read like the transitional one. A root whose default namespace is
// any other URI puts its children outside the app fields.
TEST(AppPartParser, StrictNamespaceAndForeignElements) {
    const auto strict =
        parse_app("<Company>Strict</Company><Pages>2</Pages>",
                  "<Properties xmlns=\"http://purl.oclc.org/ooxml/officeDocument/extendedProperties\">");
    EXPECT_EQ(strict.company, "Strict");
    EXPECT_EQ(strict.pages, 2);
    const auto foreign = parse_app("<Company>None</Company>", "<Properties xmlns=\"urn:not-the-app-part\">");
    EXPECT_FALSE(foreign.company);
}

// Element names are case-sensitive. Flags accept only lower-case true and false, so FALSE and 1
// leave the flags unset.
TEST(AppPartParser, NamesAndFlagsAreExact) {
    const auto app = parse_app(
        "<appVersion>1.0</appVersion><company>lower</company><ScaleCrop>FALSE</ScaleCrop>"
        "<SharedDoc>1</SharedDoc><Pages>-4</Pages><Words> 5</Words>");
    EXPECT_FALSE(app.app_version);
    EXPECT_FALSE(app.company);
    EXPECT_FALSE(app.scale_crop);
    EXPECT_FALSE(app.shared_doc);
    EXPECT_EQ(app.pages, -4);  // removed only by normalisation
    EXPECT_EQ(app.words, 5);   // the reader already trimmed the text
}

}  // namespace
}  // namespace dovrelle

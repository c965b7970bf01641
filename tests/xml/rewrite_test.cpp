/*
 * Exercises the metadata writers. core_field_text and app_field_text give the text a field would
 * be written as. write_core_xml and write_app_xml take a whole part and a MetadataUpdate, and
 * return either the part with the set fields written or an error of kind Xml or Utf8. The tests
 * pin byte-exact output: text outside written elements is copied, a found element gets its text
 * replaced in place, and a missing one is added just before the root end tag. Values are escaped
 * and fitted to the declared encoding, and each successful write is repeated with the same update
 * to require a fixed point.
 */
#include <gtest/gtest.h>

#include <string>

#include "parser_writer/app/app_field_text.hpp"
#include "parser_writer/app/app_writer.hpp"
#include "parser_writer/core/core_field_text.hpp"
#include "parser_writer/core/core_writer.hpp"
#include "parser_writer/xml_rewrite.hpp"

namespace dovrelle {
namespace {

// Macros rather than constants, so adjacent string literals join the URIs into the constexpr open
// tag and the expected texts at compile time.
#define CP_NS "http://schemas.openxmlformats.org/package/2006/metadata/core-properties"
#define DC_NS "http://purl.org/dc/elements/1.1/"
#define APP_NS "http://schemas.openxmlformats.org/officeDocument/2006/extended-properties"

// Only cp and dc are bound on the root, so added dcterms and xsi names must be declared on the
// element itself.
constexpr std::string_view k_core_open = "<cp:coreProperties xmlns:cp=\"" CP_NS "\" xmlns:dc=\"" DC_NS "\">";

// Only the core group is set, and the app group keeps its default.
MetadataUpdate core_update(CoreProperties core) {
    MetadataUpdate update;
    update.core = std::move(core);
    return update;
}

MetadataUpdate app_update(AppProperties app) {
    MetadataUpdate update;
    update.app = std::move(app);
    return update;
}

// Names match exactly, and an unset field or an unknown name gives nullopt. A field set to the
// empty string gives an empty text, not nullopt. Numbers are written in decimal with their sign,
// and flags as lower-case words.
TEST(FieldText, MapsOnlyPresentFieldsOfKnownNames) {
    CoreProperties core;
    core.title = "New";
    core.revision = -3;
    EXPECT_EQ(core_field_text(core, "title"), "New");
    EXPECT_EQ(core_field_text(core, "revision"), "-3");
    EXPECT_EQ(core_field_text(core, "creator"), std::nullopt);
    EXPECT_EQ(core_field_text(core, "subject"), std::nullopt);
    EXPECT_EQ(core_field_text(core, "Title"), std::nullopt);

    AppProperties app;
    app.shared_doc = false;
    app.pages = 12;
    app.app_version = "";
    EXPECT_EQ(app_field_text(app, "SharedDoc"), "false");
    EXPECT_EQ(app_field_text(app, "Pages"), "12");
    EXPECT_EQ(app_field_text(app, "AppVersion"), "");
    EXPECT_EQ(app_field_text(app, "appVersion"), std::nullopt);
    EXPECT_EQ(app_field_text(app, "Words"), std::nullopt);
}

// Everything the group does not write stays byte for byte; a written element holds the new value
// once, as its whole text.
TEST(CoreRewrite, ByteExactCases) {
    // body goes between the root tags of an otherwise fixed part, and expected_body goes in the
    // same place in the expected part.
    struct Case {
        std::string name;
        std::string body;
        CoreProperties core;
        std::string expected_body;
    };
    // The title holds &, < and >, so every case that writes it also checks the escaping to &amp;,
    // &lt; and &gt;.
    CoreProperties title;
    title.title = "New & <b>";
    CoreProperties empty_title;
    empty_title.title = "";
    CoreProperties revision;
    revision.revision = -3;
    CoreProperties created;
    created.created = "2024-01-02T03:04:05Z";
    // An XML reader turns a raw CR into LF, so the CR is written as &#13; while the LF stays raw.
    CoreProperties line_break;
    line_break.creator = "a\r\nb";
    // The whole text of a found element is replaced by the new value once, including blanks, CDATA
    // and unresolvable references; comments and child elements stay in place. A self-closing
    // element gains an end tag only when there is text to put in. A missing element is added
    // before the root end tag, but not for an empty field. Untouched elements keep their bytes,
    // references included.
    const Case cases[] = {
        {"replaces the text, keeps the tags and the blanks between elements",
         "\n  <dc:title  xml:lang='en' >Old</dc:title >\n  <dc:subject>S</dc:subject>\n", title,
         "\n  <dc:title  xml:lang='en' >New &amp; &lt;b&gt;</dc:title >\n  <dc:subject>S</dc:subject>\n"},
        {"the blanks around the old text go with it", "<dc:title>\n  Old  \n</dc:title>", title,
         "<dc:title>New &amp; &lt;b&gt;</dc:title>"},
        {"empty field empties the element", "<dc:title>Old</dc:title>", empty_title, "<dc:title></dc:title>"},
        {"fills an element without text", "<dc:title></dc:title>", title,
         "<dc:title>New &amp; &lt;b&gt;</dc:title>"},
        {"expands a self-closing element", "<dc:title a=\"1\"/>", title,
         "<dc:title a=\"1\">New &amp; &lt;b&gt;</dc:title>"},
        {"a self-closing element stays so for an empty field", "<dc:title/>", empty_title, "<dc:title/>"},
        {"expands a self-closing element whose attributes end in a slash", "<dc:title a//>", title,
         "<dc:title a/ >New &amp; &lt;b&gt;</dc:title>"},
        {"an absent element is added before the root end tag under the root's prefix",
         "<dc:creator>C</dc:creator>", title,
         "<dc:creator>C</dc:creator><dc:title>New &amp; &lt;b&gt;</dc:title>"},
        {"a title of another namespace is neither written nor taken for the title",
         "<x:title xmlns:x=\"urn:other\">Old</x:title>", title,
         "<x:title xmlns:x=\"urn:other\">Old</x:title><dc:title>New &amp; &lt;b&gt;</dc:title>"},
        {"text after the end tag is not the title's", "<dc:title>Old</dc:title>stray", title,
         "<dc:title>New &amp; &lt;b&gt;</dc:title>stray"},
        {"an absent element is not added for an empty field", "<dc:creator>C</dc:creator>", empty_title,
         "<dc:creator>C</dc:creator>"},
        {"an absent date is added as a W3CDTF date", "", created,
         "<dcterms:created xmlns:dcterms=\"http://purl.org/dc/terms/\" "
         "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
         "xsi:type=\"dcterms:W3CDTF\">2024-01-02T03:04:05Z</dcterms:created>"},
        {"untouched texts keep blanks and references",
         " <dc:subject>  a  &amp;  b  </dc:subject> <dc:description>&#x41;&apos;&#13;&#10;</dc:description>"
         "<dc:keywords>caf&eacute;</dc:keywords><dc:creator> Ann </dc:creator><dc:title/>",
         title,
         " <dc:subject>  a  &amp;  b  </dc:subject> <dc:description>&#x41;&apos;&#13;&#10;</dc:description>"
         "<dc:keywords>caf&eacute;</dc:keywords><dc:creator> Ann </dc:creator><dc:title>New &amp; "
         "&lt;b&gt;</dc:title>"},
        {"white space XML does not trim is replaced too", "<dc:title>\u3000</dc:title>", title,
         "<dc:title>New &amp; &lt;b&gt;</dc:title>"},
        {"text split by a comment is written once", "<dc:title>Old<!--x-->Title</dc:title>", title,
         "<dc:title>New &amp; &lt;b&gt;<!--x--></dc:title>"},
        {"CDATA is text and goes", "<dc:title><![CDATA[x]]> y</dc:title>", title,
         "<dc:title>New &amp; &lt;b&gt;</dc:title>"},
        {"unresolvable text of a written element is replaced", "<dc:title>A&nbsp;B</dc:title>", title,
         "<dc:title>New &amp; &lt;b&gt;</dc:title>"},
        {"child elements of a written element stay", "<dc:title>a<x:b>c</x:b>d<x:e/></dc:title>", title,
         "<dc:title>New &amp; &lt;b&gt;<x:b>c</x:b><x:e/></dc:title>"},
        {"revision in decimal", "<cp:revision>4</cp:revision>", revision, "<cp:revision>-3</cp:revision>"},
        {"a carriage return is written as a reference", "<dc:creator>x</dc:creator>", line_break,
         "<dc:creator>a&#13;\nb</dc:creator>"},
        {"processing instruction and comment copied", "<?pi x?><!-- note --><dc:title/>", title,
         "<?pi x?><!-- note --><dc:title>New &amp; &lt;b&gt;</dc:title>"},
        {"no field: the part as read", "<dc:title> T </dc:title>", {}, "<dc:title> T </dc:title>"},
    };
    // A BOM and a CRLF after the declaration check that the bytes before the root are copied
    // exactly.
    const std::string declaration =
        "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n";
    // Writing the output again with the same update must give the same bytes. value_or("") turns a
    // failed second write into a mismatch.
    for (const auto& c : cases) {
        const std::string input = declaration + std::string(k_core_open) + c.body + "</cp:coreProperties>";
        const std::string expected =
            declaration + std::string(k_core_open) + c.expected_body + "</cp:coreProperties>";
        const auto update = core_update(c.core);
        const auto once = write_core_xml(input, update);
        ASSERT_TRUE(once.has_value()) << c.name;
        EXPECT_EQ(*once, expected) << c.name;
        EXPECT_EQ(write_core_xml(*once, update).value_or(""), *once) << c.name;
    }
}

// The reader rejects both parts, one for a mismatched end tag and one cut inside an end tag, so an
// edit is refused with an Xml error.
TEST(CoreRewrite, APartTheReaderRejectsFailsWhenItHasEdits) {
    CoreProperties title;
    title.title = "New";
    const std::string mismatched = std::string(k_core_open) + "<dc:title>Old</dc:titel></cp:coreProperties>";
    const std::string cut = std::string(k_core_open) + "<dc:title>Old</dc:tit";
    for (const std::string& part : {mismatched, cut}) {
        const auto refused = write_core_xml(part, core_update(title));
        ASSERT_FALSE(refused.has_value()) << part;
        EXPECT_EQ(refused.error().kind(), DocxErrorKind::Xml) << part;
        // With no field to write nothing can be lost: the part is stored as read.
        EXPECT_EQ(write_core_xml(part, core_update({})), part);
    }

    // Byte 0xFF never occurs in UTF-8, so this part is refused with the Utf8 kind, not Xml.
    const std::string not_utf8 =
        std::string(k_core_open) + "<dc:title \xff=\"1\">Old</dc:title></cp:coreProperties>";
    const auto bad = write_core_xml(not_utf8, core_update(title));
    ASSERT_FALSE(bad.has_value());
    EXPECT_EQ(bad.error().kind(), DocxErrorKind::Utf8);
}

// A whole part in, the part written or the refusal out: elements are added to any well-formed
// core root, in their own namespaces, and text is written in the encoding the part declares.
TEST(CoreRewrite, AddsToAnyWellFormedRoot) {
    // Unlike the cases above, part is the whole input and expected is the whole output.
    struct Case {
        std::string name;
        std::string part;
        CoreProperties core;
        std::string expected;  // the part written, or the refusal's text
    };
    CoreProperties title;
    title.title = "T";
    CoreProperties dates;
    dates.created = "2024-01-02T03:04:05Z";
    dates.revision = 2;
    CoreProperties accented;
    accented.title = "Caf\u00E9 \u2603";
    accented.creator = "\U0001F600";
    // An added element declares its namespace on itself when the root binds no prefix to that URI,
    // or binds the usual prefix to another URI. When the root does bind the URI, its prefix is
    // used: in the default-namespace case, revision goes in unprefixed before created, which takes
    // d: and i:. A self-closing root is opened and given its end tag. Refusals name the element to
    // add, here title.
    const Case cases[] = {
        {"a self-closing root is opened", "<cp:coreProperties xmlns:cp=\"" CP_NS "\"/>", title,
         "<cp:coreProperties xmlns:cp=\"" CP_NS "\"><dc:title xmlns:dc=\"" DC_NS
         "\">T</dc:title></cp:coreProperties>"},
        {"a self-closing root with blanks and attributes",
         "<cp:coreProperties xmlns:cp=\"" CP_NS "\" a='1' />", title,
         "<cp:coreProperties xmlns:cp=\"" CP_NS "\" a='1' ><dc:title xmlns:dc=\"" DC_NS
         "\">T</dc:title></cp:coreProperties>"},
        {"blanks in the root end tag", std::string(k_core_open) + "</cp:coreProperties \n>", title,
         std::string(k_core_open) + "<dc:title>T</dc:title></cp:coreProperties \n>"},
        {"a default-namespace root and other prefixes",
         "<coreProperties xmlns=\"" CP_NS "\" xmlns:d=\"http://purl.org/dc/terms/\""
         " xmlns:i=\"http://www.w3.org/2001/XMLSchema-instance\"></coreProperties>",
         dates,
         "<coreProperties xmlns=\"" CP_NS "\" xmlns:d=\"http://purl.org/dc/terms/\""
         " xmlns:i=\"http://www.w3.org/2001/XMLSchema-instance\"><revision>2</revision>"
         "<d:created i:type=\"d:W3CDTF\">2024-01-02T03:04:05Z</d:created></coreProperties>"},
        {"a prefix re-bound on the root is not taken for the namespace",
         "<cp:coreProperties xmlns:cp=\"" CP_NS "\" xmlns:dc=\"urn:other\"/>", title,
         "<cp:coreProperties xmlns:cp=\"" CP_NS "\" xmlns:dc=\"urn:other\"><dc:title xmlns:dc=\"" DC_NS
         "\">T</dc:title></cp:coreProperties>"},
        {"a part declared in another encoding gets references beyond ASCII",
         "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>" + std::string(k_core_open) +
             "<dc:title>Old</dc:title></cp:coreProperties>",
         accented,
         "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>" + std::string(k_core_open) +
             "<dc:title>Caf&#xE9; &#x2603;</dc:title><dc:creator>&#x1F600;</dc:creator></cp:coreProperties>"},
        {"a part declared UTF-8 in lower case keeps the characters",
         "<?xml version='1.0' encoding='utf-8'?>" + std::string(k_core_open) + "</cp:coreProperties>",
         accented,
         "<?xml version='1.0' encoding='utf-8'?>" + std::string(k_core_open) +
             "<dc:title>Caf\u00E9 \u2603</dc:title><dc:creator>\U0001F600</dc:creator></cp:coreProperties>"},
        {"a root of another namespace is refused",
         "<x:coreProperties xmlns:x=\"urn:other\"></x:coreProperties>", title,
         "no cp:coreProperties root to add <title> to"},
        {"a root without its end tag is refused", std::string(k_core_open) + "<dc:creator>C</dc:creator>",
         title, "no cp:coreProperties root to add <title> to"},
        {"an empty part is refused", "", title, "no cp:coreProperties root to add <title> to"},
    };
    // A successful write is also checked for a fixed point, and a refusal is checked by its kind
    // and payload.
    for (const auto& c : cases) {
        const auto written = write_core_xml(c.part, core_update(c.core));
        if (written) {
            EXPECT_EQ(*written, c.expected) << c.name;
            EXPECT_EQ(write_core_xml(*written, core_update(c.core)).value_or(""), *written) << c.name;
        } else {
            EXPECT_EQ(written.error().kind(), DocxErrorKind::Xml) << c.name;
            EXPECT_EQ(written.error().payload(), c.expected) << c.name;
        }
    }
}

// Here the title is replaced in place, whereas the refused case above had to add one.
TEST(CoreRewrite, AnElementThereTakesTheEditWithoutARootEndTag) {
    CoreProperties title;
    title.title = "New";
    // An element that is there takes the edit without one.
    EXPECT_EQ(write_core_xml(std::string(k_core_open) + "<dc:title>Old</dc:title>", core_update(title)),
              std::string(k_core_open) + "<dc:title>New</dc:title>");
}

// With no group set, the part comes back unchanged, even the ill-formed <a></b>.
TEST(CoreRewrite, AbsentGroupCopiesThePart) {
    const std::string part =
        std::string(k_core_open) + "\n  <dc:title> Old </dc:title>\n</cp:coreProperties>";
    EXPECT_EQ(write_core_xml(part, MetadataUpdate{}), part);
    EXPECT_EQ(write_core_xml("<a></b>", MetadataUpdate{}), "<a></b>");
}

// The app namespace is the default here, so found and added elements are unprefixed.
constexpr std::string_view k_app_open =
    "<Properties xmlns=\"" APP_NS
    "\" xmlns:vt=\"http://schemas.openxmlformats.org/officeDocument/2006/docPropsVTypes\">";

TEST(AppRewrite, ByteExactCasesWithInsertion) {
    // body follows a newline and two spaces. inserted goes after the final newline, right before
    // </Properties>, and is empty when nothing is added.
    struct Case {
        std::string name;
        std::string body;
        AppProperties app;
        std::string rewritten_body;
        std::string inserted;  // right before the root end tag
    };
    AppProperties company;
    company.company = "A&B";
    AppProperties company_and_template;
    company_and_template.company = "C";
    company_and_template.template_ = "T";
    // Four text fields are set in another order than they are written; they are added as
    // AppVersion, Company, Application, Template.
    AppProperties four;
    four.app_version = "16.0";
    four.company = "Co";
    four.application = "Word";
    four.template_ = "Normal";
    AppProperties version;
    version.app_version = "2.0";
    // A count and a flag, which most bodies lack, so they show how numbers and flags are inserted.
    AppProperties counts;
    counts.pages = 7;
    counts.links_up_to_date = false;
    // An empty Company empties a Company element that is there but never adds one.
    AppProperties cleared;
    cleared.company = "";
    // Matching goes by namespace and exact local name, and text inside comments is not matched.
    // appVersion, CompanyName and a Company in urn:other stay untouched, and a proper element is
    // added beside them. A prefixed Company in the app namespace is edited in place rather than
    // gaining a twin. The whole text of Pages, blanks included, is replaced, and the vector under
    // TitlesOfParts is kept.
    const Case cases[] = {
        {"self-closing company is filled", "<Company/>", company, "<Company>A&amp;B</Company>", ""},
        {"empty company filled once", "<Company></Company>", company, "<Company>A&amp;B</Company>", ""},
        {"missing company inserted", "<Pages>1</Pages>", company, "<Pages>1</Pages>",
         "<Company>A&amp;B</Company>"},
        {"company before template", "", company_and_template, "",
         "<Company>C</Company><Template>T</Template>"},
        {"insertion order of all four", "", four, "",
         "<AppVersion>16.0</AppVersion><Company>Co</Company><Application>Word</Application>"
         "<Template>Normal</Template>"},
        {"a lower-case appVersion is no AppVersion the edit could land in", "<appVersion>1.0</appVersion>",
         version, "<appVersion>1.0</appVersion>", "<AppVersion>2.0</AppVersion>"},
        {"a comment or a longer name is no Company element", "<!-- <Company --><CompanyName>x</CompanyName>",
         company, "<!-- <Company --><CompanyName>x</CompanyName>", "<Company>A&amp;B</Company>"},
        {"a prefixed company is written, not added twice",
         "<ep:Company xmlns:ep=\"" APP_NS "\">x</ep:Company>", company,
         "<ep:Company xmlns:ep=\"" APP_NS "\">A&amp;B</ep:Company>", ""},
        {"a company of another namespace is left alone", "<e:Company xmlns:e=\"urn:other\">x</e:Company>",
         company, "<e:Company xmlns:e=\"urn:other\">x</e:Company>", "<Company>A&amp;B</Company>"},
        {"missing counts and flags are added", "<Company>x</Company>", counts, "<Company>x</Company>",
         "<Pages>7</Pages><LinksUpToDate>false</LinksUpToDate>"},
        {"clearing a text field the part has no element for adds nothing", "<Pages>1</Pages>", cleared,
         "<Pages>1</Pages>", ""},
        {"clearing a text field empties its element", "<Company>x</Company>", cleared, "<Company></Company>",
         ""},
        {"counts and flags", "<Pages> 1 </Pages><LinksUpToDate>true</LinksUpToDate>", counts,
         "<Pages>7</Pages><LinksUpToDate>false</LinksUpToDate>", ""},
        {"vector contents untouched",
         "<TitlesOfParts><vt:vector size=\"1\" baseType=\"lpstr\"><vt:lpstr> t </vt:lpstr></vt:vector>"
         "</TitlesOfParts>",
         counts,
         "<TitlesOfParts><vt:vector size=\"1\" baseType=\"lpstr\"><vt:lpstr> t </vt:lpstr></vt:vector>"
         "</TitlesOfParts>",
         "<Pages>7</Pages><LinksUpToDate>false</LinksUpToDate>"},
    };
    for (const auto& c : cases) {
        const std::string input = std::string(k_app_open) + "\n  " + c.body + "\n</Properties>";
        const std::string expected =
            std::string(k_app_open) + "\n  " + c.rewritten_body + "\n" + c.inserted + "</Properties>";
        const auto update = app_update(c.app);
        const auto once = write_app_xml(input, update);
        ASSERT_TRUE(once.has_value()) << c.name;
        EXPECT_EQ(*once, expected) << c.name;
        EXPECT_EQ(write_app_xml(*once, update).value_or(""), *once) << c.name;
    }
}

// Text inside comments is not markup, so a </Properties> in a comment before or after the root is
// passed over, and the piece goes before the real end tag.
TEST(AppRewrite, InsertionGoesBeforeTheLastRealRootEndTag) {
    AppProperties company;
    company.company = "Co";
    const std::string piece = "<Company>Co</Company>";
    struct Case {
        std::string name;
        std::string part;
        std::string expected;
    };
    const std::string open(k_app_open);
    const Case cases[] = {
        {"a root end tag in a comment before the root", "<!-- </Properties> -->" + open + "</Properties>",
         "<!-- </Properties> -->" + open + piece + "</Properties>"},
        {"a root end tag in a comment after the root", open + "</Properties><!-- </Properties> -->",
         open + piece + "</Properties><!-- </Properties> -->"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(write_app_xml(c.part, app_update(company)), c.expected) << c.name;
    }
}

// The first part has no root end tag, and the second has an unclosed <x before its end tag. Both
// refuse an addition and name Company in the payload. An empty Company needs nothing added, so
// both parts are written.
TEST(AppRewrite, AnElementToAddWithoutARootEndTagFailsTheWrite) {
    AppProperties company;
    company.company = "Co";
    AppProperties cleared;
    cleared.company = "";
    const std::string open(k_app_open);
    for (const std::string& part : {open + "<Pages>1</Pages>", open + "<x</Properties>"}) {
        const auto refused = write_app_xml(part, app_update(company));
        ASSERT_FALSE(refused.has_value()) << part;
        EXPECT_EQ(refused.error().kind(), DocxErrorKind::Xml);
        EXPECT_EQ(refused.error().payload(), "no Properties root to add <Company> to") << part;
        // Nothing to add: the rewrite alone.
        EXPECT_TRUE(write_app_xml(part, app_update(cleared)).has_value()) << part;
    }
}

// Every app field is added to any well-formed app root, in the root's namespace and prefix.
TEST(AppRewrite, AddsToAnyWellFormedRoot) {
    struct Case {
        std::string name;
        std::string part;
        std::string expected;  // the part written, or the refusal's text
    };
    // Every app field is set, so all fifteen must be added.
    AppProperties every;
    every.application = "W";
    every.app_version = "1.0";
    every.company = "C";
    every.template_ = "N";
    every.pages = 1;
    every.words = 2;
    every.characters = 3;
    every.characters_with_spaces = 4;
    every.lines = 5;
    every.paragraphs = 6;
    every.total_time = 7;
    every.doc_security = 8;
    every.links_up_to_date = true;
    every.scale_crop = false;
    every.shared_doc = false;
    // The expected insertion order: the four text fields, then the eight counts, then the three
    // flags.
    const std::string all =
        "<AppVersion>1.0</AppVersion><Company>C</Company><Application>W</Application><Template>N</Template>"
        "<Pages>1</Pages><Words>2</Words><Characters>3</Characters><CharactersWithSpaces>4</"
        "CharactersWithSpaces>"
        "<Lines>5</Lines><Paragraphs>6</Paragraphs><TotalTime>7</TotalTime><DocSecurity>8</DocSecurity>"
        "<LinksUpToDate>true</LinksUpToDate><ScaleCrop>false</ScaleCrop><SharedDoc>false</SharedDoc>";
    // Builds the ep:-prefixed copy of all. After each < it writes ep:, and for </ it writes /ep:
    // and skips the slash, so <Pages>1</Pages> becomes <ep:Pages>1</ep:Pages>. all never ends in
    // <, so at + 1 stays in range.
    const auto prefixed = [&all] {
        std::string out;
        for (std::size_t at = 0; at < all.size(); ++at) {
            out += all[at];
            if (all[at] == '<') {
                out += all[at + 1] == '/' ? "/ep:" : "ep:";
                at += all[at + 1] == '/' ? 1 : 0;
            }
        }
        return out;
    }();
    // A self-closing root is opened, a prefixed root gets prefixed elements, blanks in the end tag
    // stay, and the strict URI counts as the app namespace. A root in no namespace is refused, and
    // its payload names AppVersion, the first field in insertion order.
    const Case cases[] = {
        {"a self-closing root from a metadata remover", "<Properties xmlns=\"" APP_NS "\"/>",
         "<Properties xmlns=\"" APP_NS "\">" + all + "</Properties>"},
        {"a prefixed root", "<ep:Properties xmlns:ep=\"" APP_NS "\"></ep:Properties>",
         "<ep:Properties xmlns:ep=\"" APP_NS "\">" + prefixed + "</ep:Properties>"},
        {"blanks in the root end tag", "<Properties xmlns=\"" APP_NS "\"></Properties >",
         "<Properties xmlns=\"" APP_NS "\">" + all + "</Properties >"},
        {"a strict root",
         "<Properties xmlns=\"http://purl.oclc.org/ooxml/officeDocument/extendedProperties\"/>",
         "<Properties xmlns=\"http://purl.oclc.org/ooxml/officeDocument/extendedProperties\">" + all +
             "</Properties>"},
        {"a root in no namespace is refused", "<Properties></Properties>",
         "no Properties root to add <AppVersion> to"},
    };
    for (const auto& c : cases) {
        const auto written = write_app_xml(c.part, app_update(every));
        if (written) {
            EXPECT_EQ(*written, c.expected) << c.name;
            EXPECT_EQ(write_app_xml(*written, app_update(every)).value_or(""), *written) << c.name;
        } else {
            EXPECT_EQ(written.error().kind(), DocxErrorKind::Xml) << c.name;
            EXPECT_EQ(written.error().payload(), c.expected) << c.name;
        }
    }
}

// The misspelt </pages> makes the reader reject the part, so an edit is refused. With an empty app
// group, or with no group at all, the part comes back as it was.
TEST(AppRewrite, APartTheReaderRejectsFailsWithoutInsertion) {
    AppProperties company;
    company.company = "Co";
    const std::string mismatched = std::string(k_app_open) + "\n<Pages>1</pages>\n</Properties>";
    const auto refused = write_app_xml(mismatched, app_update(company));
    ASSERT_FALSE(refused.has_value());
    EXPECT_EQ(refused.error().kind(), DocxErrorKind::Xml);
    EXPECT_EQ(write_app_xml(mismatched, app_update({})), mismatched);
    EXPECT_EQ(write_app_xml(mismatched, MetadataUpdate{}), mismatched);
}

}  // namespace
}  // namespace dovrelle

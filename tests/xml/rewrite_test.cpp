#include <gtest/gtest.h>

#include <string>

#include "parser_writer/app/app_field_text.hpp"
#include "parser_writer/app/app_writer.hpp"
#include "parser_writer/core/core_field_text.hpp"
#include "parser_writer/core/core_writer.hpp"
#include "parser_writer/xml_rewrite.hpp"

namespace dovrelle {
namespace {

constexpr std::string_view k_core_open =
    "<cp:coreProperties xmlns:cp=\"c\" xmlns:dc=\"http://purl.org/dc/elements/1.1/\">";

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
    struct Case {
        std::string name;
        std::string body;
        CoreProperties core;
        std::string expected_body;
    };
    CoreProperties title;
    title.title = "New & <b>";
    CoreProperties empty_title;
    empty_title.title = "";
    CoreProperties revision;
    revision.revision = -3;
    CoreProperties created;
    created.created = "2024-01-02T03:04:05Z";
    CoreProperties line_break;
    line_break.creator = "a\r\nb";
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
        {"an absent element is added before the root end tag with its namespace",
         "<dc:creator>C</dc:creator>", title,
         "<dc:creator>C</dc:creator><dc:title xmlns:dc=\"http://purl.org/dc/elements/1.1/\">New &amp; "
         "&lt;b&gt;</dc:title>"},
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
    const std::string declaration =
        "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n";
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

    const std::string not_utf8 =
        std::string(k_core_open) + "<dc:title \xff=\"1\">Old</dc:title></cp:coreProperties>";
    const auto bad = write_core_xml(not_utf8, core_update(title));
    ASSERT_FALSE(bad.has_value());
    EXPECT_EQ(bad.error().kind(), DocxErrorKind::Utf8);
}

TEST(CoreRewrite, AnAbsentElementWithoutARootEndTagFailsTheWrite) {
    CoreProperties title;
    title.title = "New";
    const std::string unclosed = std::string(k_core_open) + "<dc:creator>C</dc:creator>";
    const auto refused = write_core_xml(unclosed, core_update(title));
    ASSERT_FALSE(refused.has_value());
    EXPECT_EQ(refused.error().kind(), DocxErrorKind::Xml);
    EXPECT_EQ(refused.error().payload(), "no root end tag to add <dc:title> before");
    // An element that is there takes the edit without one.
    EXPECT_EQ(write_core_xml(std::string(k_core_open) + "<dc:title>Old</dc:title>", core_update(title)),
              std::string(k_core_open) + "<dc:title>New</dc:title>");
}

TEST(CoreRewrite, AbsentGroupCopiesThePart) {
    const std::string part =
        std::string(k_core_open) + "\n  <dc:title> Old </dc:title>\n</cp:coreProperties>";
    EXPECT_EQ(write_core_xml(part, MetadataUpdate{}), part);
    EXPECT_EQ(write_core_xml("<a></b>", MetadataUpdate{}), "<a></b>");
}

constexpr std::string_view k_app_open = "<Properties xmlns=\"a\" xmlns:vt=\"v\">";

TEST(AppRewrite, ByteExactCasesWithInsertion) {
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
    AppProperties four;
    four.app_version = "16.0";
    four.company = "Co";
    four.application = "Word";
    four.template_ = "Normal";
    AppProperties version;
    version.app_version = "2.0";
    AppProperties counts;
    counts.pages = 7;
    counts.links_up_to_date = false;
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
        {"a prefixed company is written, not added twice", "<ep:Company>x</ep:Company>", company,
         "<ep:Company>A&amp;B</ep:Company>", ""},
        {"counts and flags", "<Pages> 1 </Pages><LinksUpToDate>true</LinksUpToDate>", counts,
         "<Pages>7</Pages><LinksUpToDate>false</LinksUpToDate>", ""},
        {"vector contents untouched",
         "<TitlesOfParts><vt:vector size=\"1\" baseType=\"lpstr\"><vt:lpstr> t </vt:lpstr></vt:vector>"
         "</TitlesOfParts>",
         counts,
         "<TitlesOfParts><vt:vector size=\"1\" baseType=\"lpstr\"><vt:lpstr> t </vt:lpstr></vt:vector>"
         "</TitlesOfParts>",
         ""},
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

TEST(AppRewrite, AnElementToAddWithoutARootEndTagFailsTheWrite) {
    AppProperties company;
    company.company = "Co";
    AppProperties pages;
    pages.pages = 3;
    const std::string open(k_app_open);
    for (const std::string& part : {open + "<Pages>1</Pages>", open + "<x</Properties>"}) {
        const auto refused = write_app_xml(part, app_update(company));
        ASSERT_FALSE(refused.has_value()) << part;
        EXPECT_EQ(refused.error().kind(), DocxErrorKind::Xml);
        EXPECT_EQ(refused.error().payload(), "no </Properties> end tag to add <Company> before") << part;
        // Nothing to add: the rewrite alone.
        EXPECT_TRUE(write_app_xml(part, app_update(pages)).has_value()) << part;
    }
}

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

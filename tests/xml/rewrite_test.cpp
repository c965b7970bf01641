#include <gtest/gtest.h>

#include <string>

#include "parser_writer/app/app_field_text.hpp"
#include "parser_writer/app/app_writer.hpp"
#include "parser_writer/core/core_field_text.hpp"
#include "parser_writer/core/core_writer.hpp"
#include "parser_writer/xml_rewrite.hpp"

namespace dovrelle {
namespace {

constexpr std::string_view kCoreOpen =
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
    EXPECT_EQ(core_field_text(core, "title", "old"), "New");
    EXPECT_EQ(core_field_text(core, "revision", ""), "-3");
    EXPECT_EQ(core_field_text(core, "creator", "kept"), "kept");
    EXPECT_EQ(core_field_text(core, "subject", "kept"), "kept");
    EXPECT_EQ(core_field_text(core, "Title", "kept"), "kept");

    AppProperties app;
    app.shared_doc = false;
    app.pages = 12;
    app.app_version = "";
    EXPECT_EQ(app_field_text(app, "SharedDoc", "true"), "false");
    EXPECT_EQ(app_field_text(app, "Pages", ""), "12");
    EXPECT_EQ(app_field_text(app, "AppVersion", "16.0"), "");
    EXPECT_EQ(app_field_text(app, "appVersion", "16.0"), "16.0");
    EXPECT_EQ(app_field_text(app, "Words", "5"), "5");
}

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
    const Case cases[] = {
        {"replaces the text, keeps the tags",
         "\n  <dc:title  xml:lang='en' >Old</dc:title >\n  <dc:subject>S</dc:subject>\n", title,
         "<dc:title  xml:lang='en' >New &amp; &lt;b&gt;</dc:title ><dc:subject>S</dc:subject>"},
        {"empty field empties the element", "<dc:title>Old</dc:title>", empty_title, "<dc:title></dc:title>"},
        {"fills an element without text", "<dc:title></dc:title>", title,
         "<dc:title>New &amp; &lt;b&gt;</dc:title>"},
        {"expands a self-closing element", "<dc:title a=\"1\"/>", title,
         "<dc:title a=\"1\">New &amp; &lt;b&gt;</dc:title>"},
        {"absent element is not added", "<dc:creator>C</dc:creator>", title, "<dc:creator>C</dc:creator>"},
        {"no group fields: normalised only",
         " <dc:subject>  a  &amp;  b  </dc:subject> <dc:description>&#x41;&apos;</dc:description>",
         {},
         "<dc:subject>a  &amp;  b</dc:subject><dc:description>A&apos;</dc:description>"},
        {"ideographic space counts as no text", "<dc:title>\u3000</dc:title>", title,
         "<dc:title>\u3000New &amp; &lt;b&gt;</dc:title>"},
        {"text split by a comment is mapped twice", "<dc:title>a<!--c-->b</dc:title>", title,
         "<dc:title>New &amp; &lt;b&gt;<!--c-->New &amp; &lt;b&gt;</dc:title>"},
        {"CDATA is no text", "<dc:title><![CDATA[x]]></dc:title>", title,
         "<dc:title><![CDATA[x]]>New &amp; &lt;b&gt;</dc:title>"},
        {"unresolvable text is dropped",
         "<dc:title>A&nbsp;B</dc:title><dc:subject>&bad;</dc:subject>",
         {},
         "<dc:title></dc:title><dc:subject></dc:subject>"},
        {"revision in decimal", "<cp:revision>4</cp:revision>", revision, "<cp:revision>-3</cp:revision>"},
        {"processing instruction and comment copied", "<?pi x?><!-- note -->", title,
         "<?pi x?><!-- note -->"},
    };
    const std::string declaration = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n";
    for (const auto& c : cases) {
        const std::string input = declaration + std::string(kCoreOpen) + c.body + "</cp:coreProperties>";
        const std::string expected = declaration.substr(0, declaration.size() - 2) + std::string(kCoreOpen) +
                                     c.expected_body + "</cp:coreProperties>";
        const auto update = core_update(c.core);
        const std::string once = write_core_xml(input, update);
        EXPECT_EQ(once, expected) << c.name;
        if (c.name != "ideographic space counts as no text") {
            // The second pass sees the ideographic space and the new text as one text.
            EXPECT_EQ(write_core_xml(once, update), once) << c.name;
        }
    }
}

TEST(CoreRewrite, RejectedPartIsStoredAsRead) {
    CoreProperties title;
    title.title = "New";
    const std::string mismatched = std::string(kCoreOpen) + "<dc:title>Old</dc:titel></cp:coreProperties>";
    EXPECT_EQ(write_core_xml(mismatched, core_update(title)), mismatched);
    const auto direct = rewrite_xml(mismatched, title);
    ASSERT_FALSE(direct);
    EXPECT_EQ(direct.error().kind(), DocxErrorKind::Xml);

    const std::string cut = std::string(kCoreOpen) + "<dc:title>Old</dc:tit";
    EXPECT_EQ(write_core_xml(cut, core_update(title)), cut);

    const std::string not_utf8 =
        std::string(kCoreOpen) + "<dc:title \xff=\"1\">Old</dc:title></cp:coreProperties>";
    const auto bad = rewrite_xml(not_utf8, title);
    ASSERT_FALSE(bad);
    EXPECT_EQ(bad.error().kind(), DocxErrorKind::Utf8);
    EXPECT_EQ(write_core_xml(not_utf8, core_update(title)), not_utf8);
}

TEST(CoreRewrite, AbsentGroupCopiesThePart) {
    const std::string part = std::string(kCoreOpen) + "\n  <dc:title> Old </dc:title>\n</cp:coreProperties>";
    EXPECT_EQ(write_core_xml(part, MetadataUpdate{}), part);
}

constexpr std::string_view kAppOpen = "<Properties xmlns=\"a\" xmlns:vt=\"v\">";

TEST(AppRewrite, ByteExactCasesWithInsertion) {
    struct Case {
        std::string name;
        std::string body;
        AppProperties app;
        std::string expected_body;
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
        {"self-closing company is filled", "<Company/>", company, "<Company>A&amp;B</Company>"},
        {"empty company filled once", "<Company></Company>", company, "<Company>A&amp;B</Company>"},
        {"missing company inserted", "<Pages>1</Pages>", company,
         "<Pages>1</Pages><Company>A&amp;B</Company>"},
        {"company before template", "", company_and_template, "<Company>C</Company><Template>T</Template>"},
        {"insertion order of all four", "", four,
         "<AppVersion>16.0</AppVersion><Company>Co</Company><Application>Word</Application>"
         "<Template>Normal</Template>"},
        {"lower-case appVersion blocks insertion", "<appVersion>1.0</appVersion>", version,
         "<appVersion>1.0</appVersion>"},
        {"any occurrence blocks insertion", "<!-- <Company --><CompanyName>x</CompanyName>", company,
         "<!-- <Company --><CompanyName>x</CompanyName>"},
        {"counts and flags", "<Pages>1</Pages><LinksUpToDate>true</LinksUpToDate>", counts,
         "<Pages>7</Pages><LinksUpToDate>false</LinksUpToDate>"},
        {"vector contents untouched",
         "<TitlesOfParts><vt:vector size=\"1\" baseType=\"lpstr\"><vt:lpstr>t</vt:lpstr></vt:vector>"
         "</TitlesOfParts>",
         counts,
         "<TitlesOfParts><vt:vector size=\"1\" baseType=\"lpstr\"><vt:lpstr>t</vt:lpstr></vt:vector>"
         "</TitlesOfParts>"},
    };
    for (const auto& c : cases) {
        const std::string input = std::string(kAppOpen) + "\n  " + c.body + "\n</Properties>";
        const std::string expected = std::string(kAppOpen) + c.expected_body + "</Properties>";
        const auto update = app_update(c.app);
        const std::string once = write_app_xml(input, update);
        EXPECT_EQ(once, expected) << c.name;
        EXPECT_EQ(write_app_xml(once, update), once) << c.name;
    }
}

TEST(AppRewrite, InsertionRunsOnARejectedPartAndNeedsTheRootEnd) {
    AppProperties company;
    company.company = "Co";
    const std::string mismatched = std::string(kAppOpen) + "\n<Pages>1</pages>\n</Properties>";
    EXPECT_EQ(write_app_xml(mismatched, app_update(company)),
              std::string(kAppOpen) + "\n<Pages>1</pages>\n<Company>Co</Company></Properties>");

    // The last root end tag receives the pieces.
    const std::string two_ends = "<!-- </Properties> -->" + std::string(kAppOpen) + "</Properties>";
    EXPECT_EQ(write_app_xml(two_ends, app_update(company)),
              "<!-- </Properties> -->" + std::string(kAppOpen) + "<Company>Co</Company></Properties>");

    const std::string unclosed = std::string(kAppOpen) + "<Pages>1</Pages>";
    EXPECT_EQ(write_app_xml(unclosed, app_update(company)), unclosed);

    const std::string part = std::string(kAppOpen) + "\n<Pages>1</Pages>\n</Properties>";
    EXPECT_EQ(write_app_xml(part, MetadataUpdate{}), part);
}

}  // namespace
}  // namespace dovrelle

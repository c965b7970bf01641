// Loading a package: the two failures, skipped parts, warnings, and every compression method.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/load.hpp"
#include "support/docx_builder.hpp"
#include "support/temp_dir.hpp"

namespace dovrelle {
namespace {

using test::DocxParts;
using test::ZipMethod;

const std::string k_core = test::core_xml(
    "<dc:title>Quarterly  Report</dc:title><dc:creator>Ann Lee</dc:creator>"
    "<cp:lastModifiedBy>Bo</cp:lastModifiedBy><cp:revision>7</cp:revision>"
    R"(<dcterms:created xsi:type="dcterms:W3CDTF">2024-01-02T03:04:05Z</dcterms:created>)");
const std::string k_app = test::app_xml(
    "<Application>Microsoft Office Word</Application><Company>Acme &amp; Co</Company><Pages>3</Pages>");
const std::string k_custom = test::custom_xml(test::custom_property(2, "Client", "lpwstr", "Globex") +
                                              test::custom_property(3, "Count", "i4", "42"));

DocxParts all_parts(ZipMethod method = ZipMethod::Deflate) {
    return DocxParts{k_core, k_app, k_custom, method};
}

void expect_full_record(const DocumentMetadata& doc) {
    EXPECT_EQ(doc.core.title, "Quarterly Report");
    EXPECT_EQ(doc.core.creator, "Ann Lee");
    EXPECT_EQ(doc.core.last_modified_by, "Bo");
    EXPECT_EQ(doc.core.revision, 7);
    EXPECT_TRUE(doc.core.created.has_value());
    EXPECT_EQ(doc.app.application, "Microsoft Office Word");
    EXPECT_EQ(doc.app.company, "Acme & Co");
    EXPECT_EQ(doc.app.pages, 3);
    ASSERT_EQ(doc.custom.size(), 2U);
    EXPECT_EQ(custom_value_text(doc.custom.at("Client").value), "Globex");
    EXPECT_EQ(doc.custom.at("Count").vt_type, "i4");
    EXPECT_TRUE(doc.warnings.empty());
}

TEST(LoadDocument, FailsOnlyWhenTheFileCannotBeOpenedOrIsNoArchive) {
    test::TempDir dir;
    auto missing = load_document(dir / "missing.docx");
    ASSERT_FALSE(missing.has_value());
    EXPECT_EQ(missing.error().text(), "IO error: No such file or directory");

    test::write_file(dir / "notes.docx", "just some text\n");
    auto not_zip = load_document(dir / "notes.docx");
    ASSERT_FALSE(not_zip.has_value());
    EXPECT_TRUE(not_zip.error().text().starts_with("ZIP error: ")) << not_zip.error().text();
    ASSERT_TRUE(not_zip.error().docx().has_value());
    EXPECT_EQ(not_zip.error().docx()->kind(), DocxErrorKind::Zip);
}

class LoadEveryMethod : public ::testing::TestWithParam<ZipMethod> {};

TEST_P(LoadEveryMethod, ReadsAllThreeParts) {
    test::TempDir dir;
    test::docx_package(all_parts(GetParam())).write(dir / "doc.docx");
    auto doc = load_document(dir / "doc.docx");
    ASSERT_TRUE(doc.has_value()) << doc.error().text();
    EXPECT_EQ(doc->file_path, (dir / "doc.docx").string());
    EXPECT_EQ(doc->format, "docx");
    expect_full_record(*doc);
}

INSTANTIATE_TEST_SUITE_P(Methods, LoadEveryMethod,
                         ::testing::Values(ZipMethod::Stored, ZipMethod::Deflate, ZipMethod::Bzip2,
                                           ZipMethod::Zstd));

TEST(LoadDocument, ArchiveWithoutPropertyPartsGivesTheEmptyRecord) {
    test::TempDir dir;
    test::docx_package({}).write(dir / "bare.docx");
    auto doc = load_document(dir / "bare.docx");
    ASSERT_TRUE(doc.has_value());
    DocumentMetadata expected;
    expected.file_path = (dir / "bare.docx").string();
    EXPECT_EQ(*doc, expected);
}

// A malformed core or app part gives one warning; the fields met before the fault stay, the text
// of the element the bad end tag was meant to close included; the other parts load as usual.
TEST(LoadDocument, MalformedPartLeavesOneWarningAndTheFieldsBeforeTheFault) {
    using Field = std::optional<std::string> (*)(const DocumentMetadata&);
    struct Case {
        const char* what;
        std::optional<std::string> core;  // in place of the full one, when given
        std::optional<std::string> app;
        const char* warning;
        Field field;  // the field of the element left open
        const char* kept;
    };
    const Field creator = [](const DocumentMetadata& doc) { return doc.core.creator; };
    const Field last_modified_by = [](const DocumentMetadata& doc) { return doc.core.last_modified_by; };
    const Field company = [](const DocumentMetadata& doc) { return doc.app.company; };
    const std::vector<Case> cases{
        {"core end tag of another element",
         test::core_xml("<dc:title>Kept</dc:title><dc:creator>Ann</dc:subject>"), std::nullopt,
         "Failed to parse core.xml: XML parsing error: ", creator, "Ann"},
        {"core end tag misspelt",
         test::core_xml("<dc:title>Kept</dc:title><cp:lastModifiedBy>In Fault</cp:lastModifedBy>"),
         std::nullopt, "Failed to parse core.xml: XML parsing error: ", last_modified_by, "In Fault"},
        {"app end tag misspelt", std::nullopt,
         test::app_xml("<Application>Word</Application><Company>Acme</Compan><Pages>9</Pages>"),
         "Failed to parse app.xml: XML parsing error: ", company, "Acme"},
    };
    for (const Case& c : cases) {
        test::TempDir dir;
        test::docx_package(DocxParts{c.core.value_or(k_core), c.app.value_or(k_app), k_custom})
            .write(dir / "doc.docx");
        auto doc = load_document(dir / "doc.docx");
        ASSERT_TRUE(doc.has_value()) << c.what;
        ASSERT_EQ(doc->warnings.size(), 1U) << c.what;
        EXPECT_TRUE(doc->warnings[0].starts_with(c.warning)) << c.what << ": " << doc->warnings[0];
        EXPECT_EQ(c.field(*doc), c.kept) << c.what;
        // Before the fault, or in the other part.
        EXPECT_EQ(doc->core.title, c.core ? "Kept" : "Quarterly Report") << c.what;
        EXPECT_EQ(doc->app.application, c.app ? "Word" : "Microsoft Office Word") << c.what;
        // After it.
        EXPECT_EQ(doc->app.pages, c.app ? std::nullopt : std::optional<std::int32_t>(3)) << c.what;
        EXPECT_EQ(doc->custom.size(), 2U) << c.what;
    }
}

// Each way a part can be unusable makes the load skip it silently; the other parts still load.
TEST(LoadDocument, UnreadablePartsAreSkippedWithoutWarning) {
    struct Case {
        const char* what;
        test::ZipEntrySpec core;
    };
    auto make_entry = [](std::string name, std::string content) {
        test::ZipEntrySpec entry;
        entry.name = std::move(name);
        entry.content = std::move(content);
        return entry;
    };
    std::vector<Case> cases;
    cases.push_back(
        {"not UTF-8", make_entry("docProps/core.xml", test::core_xml("<dc:title>T\xff\xfe</dc:title>"))});
    cases.push_back({"other capitals", make_entry("docProps/Core.xml", k_core)});
    Case bad_crc{"bad CRC", make_entry("docProps/core.xml", k_core)};
    bad_crc.core.bad_crc = true;
    cases.push_back(bad_crc);
    Case encrypted{"encrypted", make_entry("docProps/core.xml", k_core)};
    encrypted.core.encrypted_flag = true;
    cases.push_back(encrypted);
    // Declared above 64 MiB: refused before anything is inflated (the limit on the bytes
    // actually produced is covered in the ZIP layer's own tests).
    Case bomb{"oversized", make_entry("docProps/core.xml", k_core)};
    bomb.core.declared_size = (std::uint32_t{64} << 20) + 1;
    bomb.core.method = ZipMethod::Deflate;  // libzip itself would not object to the size
    cases.push_back(bomb);

    for (const Case& c : cases) {
        test::TempDir dir;
        DocxParts parts = all_parts();
        parts.core.reset();
        test::docx_package(parts).add(c.core).write(dir / "doc.docx");
        auto doc = load_document(dir / "doc.docx");
        ASSERT_TRUE(doc.has_value()) << c.what;
        EXPECT_EQ(doc->core, CoreProperties{}) << c.what;
        EXPECT_TRUE(doc->warnings.empty()) << c.what;
        EXPECT_EQ(doc->app.pages, 3) << c.what;
        EXPECT_EQ(doc->custom.size(), 2U) << c.what;
    }
}

TEST(LoadDocument, SameFileTwiceGivesEqualRecords) {
    test::TempDir dir;
    test::docx_package(all_parts()).write(dir / "doc.docx");
    auto first = load_document(dir / "doc.docx");
    auto second = load_document(dir / "doc.docx");
    ASSERT_TRUE(first.has_value() && second.has_value());
    EXPECT_EQ(*first, *second);
}

TEST(LoadDocument, PathThatIsNotUnicodeStillReadsItsParts) {
    test::TempDir dir;
    const std::filesystem::path path = dir / std::string("r\xe9sum\xe9.docx");  // Latin-1 bytes
    test::docx_package(all_parts()).write(path);
    auto doc = load_document(path);
    ASSERT_TRUE(doc.has_value()) << doc.error().text();
    EXPECT_EQ(doc->file_path, (dir / "r\xEF\xBF\xBDsum\xEF\xBF\xBD.docx").string());
    expect_full_record(*doc);
}

}  // namespace
}  // namespace dovrelle

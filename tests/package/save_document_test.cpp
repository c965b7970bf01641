// Saving: the rewritten archive, the backup, the replace, verification and refused packages.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <string>

#include "core/load.hpp"
#include "core/save.hpp"
#include "package/package_inspect.hpp"
#include "parser_impl/save_steps.hpp"
#include "support/docx_builder.hpp"
#include "support/temp_dir.hpp"

namespace dovrelle {
namespace {

using test::DocxParts;
using test::ZipMethod;

const std::string k_core = test::core_xml("<dc:title>Old title</dc:title><dc:creator>Ann</dc:creator>");
const std::string k_app =
    test::app_xml("<Application>Writer</Application><Company>Old Co</Company><Pages>2</Pages>");
const std::string k_custom = test::custom_xml(test::custom_property(2, "Client", "lpwstr", "Globex"));

// Not compressible: every method but Stored has real work to do on it.
std::string binary_blob() {
    std::string blob;
    std::uint32_t x = 12345;
    for (int i = 0; i < 70000; ++i) {
        x = x * 1103515245U + 12345U;
        blob += static_cast<char>(x >> 24);
    }
    return blob;
}

MetadataUpdate title_company_client() {
    MetadataUpdate update;
    update.core.emplace().title = "New title";
    update.app.emplace().company = "New Co";
    update.custom["Client"] = CustomPropertyUpdate{"Initech", std::nullopt};
    return update;
}

std::int64_t now_seconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

class SaveEveryMethod : public ::testing::TestWithParam<ZipMethod> {};

TEST_P(SaveEveryMethod, RewritesThePartsAndCopiesEveryOtherEntryInOrder) {
    test::TempDir dir;
    const auto doc = dir / "doc.docx";
    test::docx_package(DocxParts{k_core, k_app, k_custom, GetParam()})
        .add_folder("word/media/")
        .add("word/media/blob.bin", binary_blob(), GetParam())
        .write(doc);
    const auto before = test::entries_of(doc);

    auto saved = save_document(doc, title_company_client(), SaveOptions{});
    ASSERT_TRUE(saved.has_value()) << saved.error().text();
    EXPECT_EQ(test::listing(dir.path()), std::set<std::string>{"doc.docx"});

    const auto after = test::entries_of(doc);
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < after.size(); ++i) {
        EXPECT_EQ(after[i].name, before[i].name);
        EXPECT_EQ(after[i].method, 8) << after[i].name;
        if (!after[i].name.starts_with("docProps/")) {
            EXPECT_EQ(after[i].content, before[i].content) << after[i].name;
        }
    }
    auto loaded = load_document(doc);
    ASSERT_TRUE(loaded.has_value());
    EXPECT_EQ(loaded->core.title, "New title");
    EXPECT_EQ(loaded->core.creator, "Ann");
    EXPECT_EQ(loaded->app.company, "New Co");
    EXPECT_EQ(loaded->app.pages, 2);
    EXPECT_EQ(custom_value_text(loaded->custom.at("Client").value), "Initech");
    EXPECT_TRUE(loaded->warnings.empty());
}

INSTANTIATE_TEST_SUITE_P(Methods, SaveEveryMethod,
                         ::testing::Values(ZipMethod::Stored, ZipMethod::Deflate, ZipMethod::Bzip2,
                                           ZipMethod::Zstd));

TEST(SaveDocument, DeflateEntriesAreCopiedWithoutRecompression) {
    test::TempDir dir;
    const auto doc = dir / "doc.docx";
    // A deflate stream zlib would never write (one stored block): recompressing would change it.
    const std::string payload = "stored inside a deflate stream";
    std::string stream = "\x01";
    stream += static_cast<char>(payload.size());
    stream += '\0';
    stream += static_cast<char>(~payload.size() & 0xFF);
    stream += '\xff';
    stream += payload;
    test::ZipEntrySpec entry;
    entry.name = "word/raw.txt";
    entry.content = payload;
    entry.raw_stream = stream;
    test::docx_package(DocxParts{k_core, k_app, k_custom}).add(entry).write(doc);

    ASSERT_TRUE(save_document(doc, title_company_client(), SaveOptions{}).has_value());
    const auto after = test::entries_of(doc);
    ASSERT_EQ(after.back().name, "word/raw.txt");
    EXPECT_EQ(after.back().raw, stream);
    EXPECT_EQ(after.back().content, payload);
}

TEST(SaveDocument, BackupBesideTheDocumentKeepsInnerDotsAndNeverOverwrites) {
    test::TempDir dir;
    const auto doc = dir / "plan.final.docx";
    test::docx_package(DocxParts{k_core, k_app, k_custom}).write(doc);
    const std::string original = test::read_file(doc);
    SaveOptions options;
    options.create_backup = true;

    const std::int64_t start = now_seconds();
    testing::internal::CaptureStdout();
    ASSERT_TRUE(save_document(doc, title_company_client(), options).has_value());
    ASSERT_TRUE(save_document(doc, MetadataUpdate{}, options).has_value());
    const std::string printed = testing::internal::GetCapturedStdout();
    const std::int64_t end = now_seconds();

    // Both saves within one second: the second backup takes the name with "_2".
    for (std::int64_t s = start; s <= end; ++s) {
        const auto first = dir / ("plan.final_backup_" + std::to_string(s) + ".docx");
        if (!std::filesystem::exists(first)) {
            continue;
        }
        EXPECT_EQ(test::read_file(first), original);
        const auto second = dir / ("plan.final_backup_" + std::to_string(s) + "_2.docx");
        if (std::filesystem::exists(second)) {
            EXPECT_EQ(printed,
                      "Backup created: " + first.string() + "\nBackup created: " + second.string() + "\n");
            EXPECT_NE(test::read_file(second), original);  // taken after the first save
        } else {
            EXPECT_TRUE(printed.starts_with("Backup created: " + first.string() + "\n")) << printed;
        }
        return;
    }
    ADD_FAILURE() << "no backup found; printed: " << printed;
}

TEST(SaveDocument, BackupFolderGetsTheNameWithoutExtension) {
    test::TempDir dir;
    std::filesystem::create_directory(dir / "backups");
    const auto doc = dir / "report.docx";
    test::docx_package(DocxParts{k_core, k_app, std::nullopt}).write(doc);
    SaveOptions options;
    options.create_backup = true;
    options.backup_dir = dir / "backups";
    testing::internal::CaptureStdout();
    ASSERT_TRUE(save_document(doc, MetadataUpdate{}, options).has_value());
    const std::string printed = testing::internal::GetCapturedStdout();
    const auto made = test::listing(dir / "backups");
    ASSERT_EQ(made.size(), 1U);
    EXPECT_TRUE(made.begin()->starts_with("report_backup_")) << *made.begin();
    EXPECT_EQ(made.begin()->find('.'), std::string::npos);
    EXPECT_EQ(printed, "Backup created: " + (dir / "backups" / *made.begin()).string() + "\n");
}

TEST(SaveDocument, BackupThatCannotBeMadeStopsTheSaveWithTheBareSystemError) {
    test::TempDir dir;
    const auto doc = dir / "doc.docx";
    test::docx_package(DocxParts{k_core, k_app, k_custom}).write(doc);
    const std::string original = test::read_file(doc);
    SaveOptions options;
    options.create_backup = true;
    options.backup_dir = dir / "no-such-folder";
    auto saved = save_document(doc, title_company_client(), options);
    ASSERT_FALSE(saved.has_value());
    EXPECT_EQ(saved.error().text(), "No such file or directory");
    EXPECT_EQ(test::read_file(doc), original);
    EXPECT_EQ(test::listing(dir.path()), std::set<std::string>{"doc.docx"});
}

TEST(SaveDocument, MissingCoreOrAppIsRefusedBeforeTheBackup) {
    for (const char* missing : {"docProps/core.xml", "docProps/app.xml"}) {
        test::TempDir dir;
        const auto doc = dir / "doc.docx";
        DocxParts parts{k_core, k_app, k_custom};
        if (std::string(missing) == "docProps/core.xml") {
            parts.core.reset();
        } else {
            parts.app.reset();
        }
        test::docx_package(parts).write(doc);
        const std::string original = test::read_file(doc);
        SaveOptions options;
        options.create_backup = true;
        testing::internal::CaptureStdout();
        auto saved = save_document(doc, title_company_client(), options);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << missing;
        ASSERT_FALSE(saved.has_value()) << missing;
        EXPECT_EQ(saved.error().text(), std::string("Missing required part: ") + missing);
        EXPECT_EQ(test::read_file(doc), original) << missing;
        EXPECT_EQ(test::listing(dir.path()), std::set<std::string>{"doc.docx"}) << missing;
    }
}

// The save adds no part, so custom edits on a package without one are refused by name before the
// backup, rather than reported saved with nothing written.
TEST(SaveDocument, CustomEditsOnAPackageWithoutCustomPartAreRefused) {
    test::TempDir dir;
    const auto doc = dir / "doc.docx";
    test::docx_package(DocxParts{k_core, k_app, std::nullopt}).write(doc);
    const std::string original = test::read_file(doc);
    MetadataUpdate update = title_company_client();
    update.custom["Alpha"] = CustomPropertyUpdate{"1", std::nullopt};
    SaveOptions options;
    options.create_backup = true;
    testing::internal::CaptureStdout();
    auto refused = save_document(doc, update, options);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    ASSERT_FALSE(refused.has_value());
    EXPECT_EQ(
        refused.error().text(),
        "Cannot save custom properties \"Alpha\", \"Client\": the document has no docProps/custom.xml to "
        "hold them");
    EXPECT_EQ(test::read_file(doc), original);
    EXPECT_EQ(test::listing(dir.path()), std::set<std::string>{"doc.docx"});

    update.custom.clear();
    ASSERT_TRUE(save_document(doc, update, SaveOptions{}).has_value());
    for (const auto& entry : test::entries_of(doc)) {
        EXPECT_NE(entry.name, "docProps/custom.xml");
    }
}

TEST(SaveDocument, UnreadableCustomPartIsNeverReplacedByTheEditsAlone) {
    // A custom part that is not UTF-8 cannot be merged; rebuilding it from the edits would drop
    // every property in it, so the save is refused and the document stays as it was.
    test::TempDir dir;
    const auto doc = dir / "doc.docx";
    const std::string latin1 = test::custom_xml(test::custom_property(2, "Caf\xe9", "lpwstr", "x"));
    test::docx_package(DocxParts{k_core, k_app, latin1}).write(doc);
    const std::string original = test::read_file(doc);
    auto saved = save_document(doc, title_company_client(), SaveOptions{});
    ASSERT_FALSE(saved.has_value());
    EXPECT_EQ(saved.error().text().rfind("IO error: ", 0), 0U) << saved.error().text();
    EXPECT_EQ(test::read_file(doc), original);
    EXPECT_EQ(test::listing(dir.path()).size(), 1U);

    // Without custom edits the unreadable part is copied untouched and the save goes ahead.
    MetadataUpdate title_only;
    title_only.core.emplace().title = "New title";
    ASSERT_TRUE(save_document(doc, title_only, SaveOptions{}).has_value());
    for (const auto& entry : test::entries_of(doc)) {
        if (entry.name == "docProps/custom.xml") {
            EXPECT_EQ(entry.content, latin1);
        }
    }
}

TEST(SaveDocument, EmptyUpdateKeepsThePartsAsReadButStillRewrites) {
    test::TempDir dir;
    const auto doc = dir / "doc.docx";
    const std::string odd_core = test::core_xml("<dc:title>  spaced  </dc:title>\n  <!-- note -->");
    test::docx_package(DocxParts{odd_core, k_app, k_custom, ZipMethod::Stored}).write(doc);
    const auto before = test::entries_of(doc);
    ASSERT_TRUE(save_document(doc, MetadataUpdate{}, SaveOptions{}).has_value());
    const auto after = test::entries_of(doc);
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < after.size(); ++i) {
        EXPECT_EQ(after[i].content, before[i].content) << after[i].name;
        EXPECT_EQ(after[i].method, 8) << after[i].name;
    }
}

TEST(SaveDocument, UnparsableCorePartIsStoredAsReadOnlyWithoutCoreEdits) {
    test::TempDir dir;
    const auto doc = dir / "doc.docx";
    const std::string broken = test::core_xml("<dc:title>Old</dc:creator>");
    test::docx_package(DocxParts{broken, k_app, std::nullopt}).write(doc);
    const std::string original = test::read_file(doc);
    auto refused = save_document(doc, title_company_client(), SaveOptions{});
    ASSERT_FALSE(refused.has_value());
    EXPECT_TRUE(
        refused.error().text().starts_with("XML parsing error: docProps/core.xml cannot be rewritten: "))
        << refused.error().text();
    EXPECT_EQ(test::read_file(doc), original);

    MetadataUpdate company_only;
    company_only.app.emplace().company = "New Co";
    ASSERT_TRUE(save_document(doc, company_only, SaveOptions{}).has_value());
    for (const auto& entry : test::entries_of(doc)) {
        if (entry.name == "docProps/core.xml") {
            EXPECT_EQ(entry.content, broken);
        }
    }
    EXPECT_EQ(load_document(doc)->app.company, "New Co");
}

TEST(SaveDocument, KeepsPermissionBitsAndSavesThroughASymbolicLink) {
    test::TempDir dir;
    std::filesystem::create_directory(dir / "real");
    const auto real = dir / "real" / "doc.docx";
    test::docx_package(DocxParts{k_core, k_app, k_custom}).write(real);
    ASSERT_EQ(::chmod(real.c_str(), 0640), 0);
    const auto link = dir / "link.docx";
    std::filesystem::create_symlink(real, link);

    ASSERT_TRUE(save_document(link, title_company_client(), SaveOptions{}).has_value());
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(std::filesystem::read_symlink(link), real);
    struct stat st {};
    ASSERT_EQ(::stat(real.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640U);
    EXPECT_EQ(load_document(real)->core.title, "New title");
    EXPECT_EQ(test::listing(dir / "real"), std::set<std::string>{"doc.docx"});
    EXPECT_EQ(test::listing(dir.path()), (std::set<std::string>{"link.docx", "real"}));
}

// Verification reads the new archive before it replaces the document: a fault the document
// already had (an untouched custom part that does not parse) passes, a fault only the new archive
// has fails the save with the document as it was and neither backup nor temporary file left.
TEST(SaveDocument, VerificationChecksTheNewArchiveBeforeTheReplace) {
    const std::string bad_custom = test::custom_xml(R"(<property name="A"><vt:lpwstr>x</vt:i4></property>)");
    struct Case {
        const char* what;
        std::string custom;
        bool damage_new_archive;   // its custom part made unreadable before the check
        const char* error_prefix;  // nullptr: saved
    };
    const std::vector<Case> cases = {
        {"untouched custom part already damaged", bad_custom, false, nullptr},
        {"a fault only the new archive has", k_custom, true,
         "Modified file has errors: [\"custom.xml strict parse failed: "},
    };
    const std::string damaged = test::docx_package(DocxParts{k_core, k_app, bad_custom}).build();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempDir dir;
        const auto doc = dir / "doc.docx";
        test::docx_package(DocxParts{k_core, k_app, c.custom}).write(doc);
        const std::string original = test::read_file(doc);
        const auto warnings_before = load_document(doc)->warnings;
        if (c.damage_new_archive) {
            set_save_step_hook([&](SaveStep step, const SaveContext& context) {
                if (step == SaveStep::Written) {
                    test::write_file(context.temp_file.path(), damaged);
                }
            });
        }
        SaveOptions options;
        options.verify = true;
        options.create_backup = true;
        MetadataUpdate update;
        update.core.emplace().title = "Checked";
        auto saved = save_document(doc, update, options);
        set_save_step_hook(nullptr);
        if (c.error_prefix == nullptr) {
            ASSERT_TRUE(saved.has_value()) << saved.error().text();
            const auto reloaded = load_document(doc);
            EXPECT_EQ(reloaded->core.title, "Checked");
            EXPECT_EQ(reloaded->warnings, warnings_before);
            EXPECT_EQ(test::listing(dir.path()).size(), 2U);  // the document and its backup
            continue;
        }
        ASSERT_FALSE(saved.has_value());
        EXPECT_TRUE(saved.error().text().starts_with(c.error_prefix)) << saved.error().text();
        EXPECT_TRUE(saved.error().text().ends_with("\"]")) << saved.error().text();
        EXPECT_EQ(test::read_file(doc), original);
        EXPECT_EQ(test::listing(dir.path()), std::set<std::string>{"doc.docx"});
    }
}

// Packages the save cannot copy faithfully: refused, document untouched, nothing left behind.
TEST(SaveDocument, UncopyableEntriesLeaveTheDocumentUntouched) {
    struct Case {
        const char* what;
        test::ZipEntrySpec entry;
        DocxErrorKind kind;
    };
    auto blob_entry = [](ZipMethod method) {
        test::ZipEntrySpec e;
        e.name = "word/extra.bin";
        e.content = binary_blob();
        e.method = method;
        return e;
    };
    std::vector<Case> cases;
    Case encrypted{"encrypted", blob_entry(ZipMethod::Deflate), DocxErrorKind::Zip};
    encrypted.entry.encrypted_flag = true;
    cases.push_back(encrypted);
    for (ZipMethod method : {ZipMethod::Stored, ZipMethod::Bzip2, ZipMethod::Zstd}) {
        Case bad_crc{"bad CRC", blob_entry(method), DocxErrorKind::Io};  // content fails while copied
        bad_crc.entry.bad_crc = true;
        cases.push_back(bad_crc);
    }
    Case duplicate{"duplicate name", blob_entry(ZipMethod::Deflate), DocxErrorKind::Zip};
    duplicate.entry.name = "word/document.xml";
    cases.push_back(duplicate);

    for (const Case& c : cases) {
        test::TempDir dir;
        const auto doc = dir / "doc.docx";
        test::docx_package(DocxParts{k_core, k_app, k_custom}).add(c.entry).write(doc);
        const std::string original = test::read_file(doc);
        auto saved = save_document(doc, title_company_client(), SaveOptions{});
        ASSERT_FALSE(saved.has_value()) << c.what;
        ASSERT_TRUE(saved.error().docx().has_value()) << c.what;
        EXPECT_EQ(saved.error().docx()->kind(), c.kind) << c.what << ": " << saved.error().text();
        EXPECT_EQ(test::read_file(doc), original) << c.what;
        EXPECT_EQ(test::listing(dir.path()), std::set<std::string>{"doc.docx"}) << c.what;
    }
}

TEST(SaveDocument, DocumentThatCannotBeOpenedOrIsNoArchive) {
    test::TempDir dir;
    auto missing = save_document(dir / "missing.docx", MetadataUpdate{}, SaveOptions{});
    ASSERT_FALSE(missing.has_value());
    EXPECT_TRUE(missing.error().text().starts_with("IO error: ")) << missing.error().text();
    test::write_file(dir / "text.docx", "plain");
    auto not_zip = save_document(dir / "text.docx", MetadataUpdate{}, SaveOptions{});
    ASSERT_FALSE(not_zip.has_value());
    EXPECT_TRUE(not_zip.error().text().starts_with("ZIP error: ")) << not_zip.error().text();
    EXPECT_EQ(test::read_file(dir / "text.docx"), "plain");
    EXPECT_EQ(test::listing(dir.path()), std::set<std::string>{"text.docx"});
}

}  // namespace
}  // namespace dovrelle

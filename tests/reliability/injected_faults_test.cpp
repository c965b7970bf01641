// Faults injected at each step of a save beyond those the package tests cover: a write cut short
// at many points of the new archive (the last one inside the final flush of the buffered writer),
// a backup folder that is a file, and folders and files replaced between the steps. Each gives its
// error, the document keeps its bytes and no temporary file remains.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <set>
#include <string>

#include "core/save.hpp"
#include "parser_impl/save_steps.hpp"
#include "reliability/archive_check.hpp"
#include "reliability/child_process.hpp"
#include "support/docx_builder.hpp"
#include "support/temp_dir.hpp"

namespace dovrelle {
namespace {

std::string noise(std::size_t size) {
    std::string out(size, '\0');
    std::uint32_t x = 7;
    for (char& c : out) {
        x = x * 1664525U + 1013904223U;
        c = static_cast<char>(x >> 24);
    }
    return out;
}

std::filesystem::path make_document(const std::filesystem::path& folder) {
    const auto doc = folder / "doc.docx";
    test::docx_package(test::DocxParts{test::core_xml("<dc:title>Old</dc:title>"),
                                       test::app_xml("<Pages>1</Pages>"),
                                       test::custom_xml(test::custom_property(2, "Client", "lpwstr", "Li"))})
        .add("word/media/a.bin", noise(300000), test::ZipMethod::Stored)
        .add("word/media/b.bin", noise(200000), test::ZipMethod::Deflate)
        .write(doc);
    return doc;
}

MetadataUpdate update() {
    MetadataUpdate u;
    u.core.emplace().title = "New";
    u.custom["Client"].value = "Wang";
    return u;
}

TEST(InjectedFaults, WriteCutShortAnywhereInTheNewArchive) {
    test::TempDir dir;
    const auto doc = make_document(dir.path());
    const std::string original = test::read_file(doc);
    // How large the new archive is, from a save of a copy.
    std::filesystem::create_directory(dir / "probe");
    std::filesystem::copy_file(doc, dir / "probe" / "doc.docx");
    ASSERT_TRUE(save_document(dir / "probe" / "doc.docx", update(), SaveOptions{}).has_value());
    const auto full = std::filesystem::file_size(dir / "probe" / "doc.docx");
    std::filesystem::remove_all(dir / "probe");

    int survived = 0;
    for (std::uintmax_t limit : {std::uintmax_t{1}, std::uintmax_t{30}, std::uintmax_t{4096}, full / 8,
                                 full / 4, full / 2, full * 3 / 4, full - 4096, full - 22, full - 1}) {
        SCOPED_TRACE("file size limit " + std::to_string(limit) + " of " + std::to_string(full));
        const int status = test::run_in_child([&] {
            std::signal(SIGXFSZ, SIG_IGN);
            const rlimit cap{limit, limit};
            if (::setrlimit(RLIMIT_FSIZE, &cap) != 0) {
                return 20;
            }
            auto saved = save_document(doc, update(), SaveOptions{});
            if (saved) {
                return 10;
            }
            return saved.error().text() == "IO error: File too large" ? 0 : 11;
        });
        EXPECT_EQ(status, 0);
        EXPECT_TRUE(test::file_equals(doc, original));
        EXPECT_EQ(test::names_in(dir.path()), std::set<std::string>{"doc.docx"});
        survived += status == 0 ? 1 : 0;
    }
    std::printf("[ figures  ] %d cut-short writes survived, document unchanged\n", survived);
}

TEST(InjectedFaults, BackupFolderThatIsAFile) {
    test::TempDir dir;
    const auto doc = make_document(dir.path());
    const std::string original = test::read_file(doc);
    test::write_file(dir / "not-a-folder", "x");
    SaveOptions options;
    options.create_backup = true;
    options.backup_dir = dir / "not-a-folder";
    auto saved = save_document(doc, update(), options);
    ASSERT_FALSE(saved.has_value());
    EXPECT_EQ(saved.error().text(), "Not a directory");
    EXPECT_TRUE(test::file_equals(doc, original));
    EXPECT_EQ(test::names_in(dir.path()), (std::set<std::string>{"doc.docx", "not-a-folder"}));
}

TEST(InjectedFaults, DocumentReplacedBetweenTheSteps) {
    struct Case {
        const char* what;
        // Runs after write_archive, before commit_save; returns the file that must keep the old bytes.
        std::function<std::filesystem::path(const std::filesystem::path& folder,
                                            const std::filesystem::path& doc)>
            fault;
        const char* text;
    };
    const std::vector<Case> cases = {
        {"the document's folder moved away and a new one made in its place",
         [](const auto& folder, const auto& doc) {
             std::filesystem::rename(folder, folder.string() + "-moved");
             std::filesystem::create_directory(folder);
             return std::filesystem::path(folder.string() + "-moved") / doc.filename();
         },
         "IO error: the document was changed by another program during the save"},
        {"the document replaced by a folder that holds a file",
         [](const auto& folder, const auto& doc) {
             std::filesystem::rename(doc, folder / "kept.docx");
             std::filesystem::create_directory(doc);
             test::write_file(doc / "inside", "x");
             return folder / "kept.docx";
         },
         "IO error: the document was changed by another program during the save"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempDir dir;
        const auto folder = dir / "docs";
        std::filesystem::create_directory(folder);
        const auto doc = make_document(folder);
        const std::string original = test::read_file(doc);
        auto context = prepare_save(doc);
        ASSERT_TRUE(context.has_value()) << context.error().text();
        ASSERT_TRUE(write_archive(*context, update()).has_value());
        const auto kept = c.fault(folder, doc);
        auto committed = commit_save(std::move(*context));
        ASSERT_FALSE(committed.has_value());
        EXPECT_TRUE(committed.error().text().starts_with(c.text)) << committed.error().text();
        EXPECT_TRUE(test::file_equals(kept, original));
        for (const auto& entry : std::filesystem::recursive_directory_iterator(dir.path())) {
            EXPECT_FALSE(entry.path().filename().string().starts_with(".tmp")) << entry.path();
        }
    }
}

TEST(InjectedFaults, DocumentRemovedBeforeThePreparation) {
    test::TempDir dir;
    const auto doc = make_document(dir.path());
    std::filesystem::remove(doc);
    auto saved = save_document(doc, update(), SaveOptions{});
    ASSERT_FALSE(saved.has_value());
    EXPECT_EQ(saved.error().text(), "IO error: No such file or directory");
    EXPECT_TRUE(test::names_in(dir.path()).empty());
}

}  // namespace
}  // namespace dovrelle

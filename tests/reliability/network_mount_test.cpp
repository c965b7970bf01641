// Saving onto a FUSE mount whose inode numbers are the FUSE library's node ids, as on most network
// mounts (SFTP, the desktop's network shares, cloud drives): the number of a document changes when
// the kernel forgets its node or the mount reconnects, and a file renamed onto its name on the
// server's side takes over its number. The window's save must still find the document it loaded,
// and only that one. A backup made there must be whole whenever it bears a backup's name.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "core/load.hpp"
#include "core/save.hpp"
#include "reliability/archive_check.hpp"
#include "reliability/child_process.hpp"
#include "reliability/fuse_mount.hpp"
#include "support/docx_builder.hpp"
#include "support/temp_dir.hpp"

namespace dovrelle {
namespace {

void make_document(const std::filesystem::path& path, const std::string& title, std::size_t body_bytes = 64) {
    std::mt19937 engine(7);
    std::string body(body_bytes, '\0');
    for (char& byte : body) {
        byte = static_cast<char>(engine() & 0xFF);
    }
    test::docx_package(test::DocxParts{test::core_xml("<dc:title>" + title + "</dc:title>"),
                                       test::app_xml("<Pages>1</Pages>"), std::nullopt,
                                       test::ZipMethod::Stored})
        .add("word/media/body.bin", body, test::ZipMethod::Stored)
        .write(path);
}

MetadataUpdate title_update(const std::string& title) {
    MetadataUpdate update;
    update.core.emplace().title = title;
    return update;
}

// The device and inode numbers a name shows now.
FileId id_of(const std::filesystem::path& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        return {};
    }
    return FileId{static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino)};
}

// A backing folder and the mount point that shows it.
struct Mounted {
    test::TempDir dir;
    std::filesystem::path folder = dir / "server";
    std::filesystem::path mountpoint = dir / "mnt";

    Mounted() {
        std::filesystem::create_directory(folder);
        std::filesystem::create_directory(mountpoint);
    }
};

class NetworkMount : public ::testing::Test {
protected:
    void SetUp() override {
        if (const std::string reason = test::fuse_unavailable_reason(); !reason.empty()) {
            GTEST_SKIP() << "no FUSE mount can be made here: " << reason;
        }
    }
};

// The same document under a new number saves, three times in a row as the window does it (each
// save followed by a reload), with a backup each time.
TEST_F(NetworkMount, TheLoadedDocumentUnderANewInodeNumberSaves) {
    struct Case {
        const char* what;
        bool reconnect;  // else the kernel forgets the node
        bool links;
    };
    for (const Case& c :
         {Case{"node forgotten", false, true}, Case{"mount reconnected, no hard links", true, false}}) {
        SCOPED_TRACE(c.what);
        if (!c.reconnect && !test::forget_cached_nodes()) {
            std::printf("[ skipped  ] %s: vm.drop_caches cannot be written here\n", c.what);
            continue;
        }
        Mounted at;
        make_document(at.folder / "doc.docx", "First");
        test::write_file(at.folder / "notes.txt", "notes");
        auto mount =
            std::make_unique<test::FuseMount>(at.folder, at.mountpoint, test::FuseOptions{"", c.links});
        ASSERT_TRUE(mount->mounted());
        const auto doc = at.mountpoint / "doc.docx";
        SaveOptions options;
        options.create_backup = true;
        for (const char* title : {"Second", "Third", "Fourth"}) {
            options.loaded_file = identify_file(doc);
            ASSERT_TRUE(options.loaded_file.has_value());
            ASSERT_TRUE(load_document(doc).has_value());
            const FileId before = id_of(doc);
            if (c.reconnect) {
                mount.reset();
                mount = std::make_unique<test::FuseMount>(at.folder, at.mountpoint,
                                                          test::FuseOptions{"", c.links});
                ASSERT_TRUE(mount->mounted());
                // Another name looked up first takes the number the document had.
                (void)id_of(at.mountpoint / "notes.txt");
            } else {
                // The file system hears of a forgotten node a moment later; a lookup before that
                // finds the old node again. So the name is looked up only after a pause.
                for (int attempt = 0; attempt < 50; ++attempt) {
                    ASSERT_TRUE(test::forget_cached_nodes());
                    std::this_thread::sleep_for(std::chrono::milliseconds(20));
                    if (id_of(doc) != before) {
                        break;
                    }
                }
            }
            ASSERT_NE(id_of(doc), before) << "the document kept its numbers: nothing to show here";

            auto saved = save_document(doc, title_update(title), options);
            ASSERT_TRUE(saved.has_value()) << title << ": " << saved.error().text();
            EXPECT_EQ(load_document(at.folder / "doc.docx")->core.title, title);
        }
        // Three backups; no temporary file. The FUSE library keeps a replaced file that was still
        // open as ".fuse_hidden…" until the kernel's release of it arrives, a moment later.
        const auto hidden = [&at] {
            const auto listed = test::names_in(at.folder);
            return std::any_of(listed.begin(), listed.end(),
                               [](const std::string& name) { return name.starts_with(".fuse_hidden"); });
        };
        for (int waited = 0; waited < 200 && hidden(); ++waited) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        const auto names = test::names_in(at.folder);
        EXPECT_EQ(names.size(), 5U) << ::testing::PrintToString(names);
        for (const std::string& name : names) {
            EXPECT_FALSE(name.starts_with(".tmp")) << name;
        }
    }
}

// Another document renamed onto the name on the server keeps the name's number; the edit must not
// land in it.
TEST_F(NetworkMount, AnotherDocumentRenamedOntoTheNameIsRefused) {
    Mounted at;
    make_document(at.folder / "doc.docx", "Mine");
    test::FuseMount mount(at.folder, at.mountpoint);
    ASSERT_TRUE(mount.mounted());
    const auto doc = at.mountpoint / "doc.docx";
    SaveOptions options;
    options.create_backup = true;
    options.loaded_file = identify_file(doc);
    ASSERT_TRUE(options.loaded_file.has_value());
    ASSERT_EQ(load_document(doc)->core.title, "Mine");
    const FileId number = id_of(doc);

    // Of the same size (its parts are stored), so the size the kernel still holds for the name fits.
    make_document(at.folder / "theirs.part", "Hers");
    const std::string theirs = test::read_file(at.folder / "theirs.part");
    std::filesystem::rename(at.folder / "theirs.part", at.folder / "doc.docx");
    ASSERT_EQ(id_of(doc), number) << "the mount gave the other document a number of its own";
    // The user saves a moment later, when the kernel's cached attributes of the name (kept for a
    // second) have given way to the other document's.
    std::this_thread::sleep_for(std::chrono::milliseconds(1200));

    auto saved = save_document(doc, title_update("Edited"), options);
    ASSERT_FALSE(saved.has_value());
    EXPECT_EQ(saved.error().text(), "IO error: the document was replaced since it was loaded");
    EXPECT_EQ(test::read_file(at.folder / "doc.docx"), theirs);
    EXPECT_EQ(test::names_in(at.folder), std::set<std::string>{"doc.docx"});
}

// A save killed while it copies the backup, at one write or another or when the copy is given its
// name: whatever bears a backup's name is the whole document, and the document is untouched.
TEST_F(NetworkMount, ASaveKilledDuringTheBackupLeavesNoPartialBackup) {
    // 3 MiB, copied in 128 KiB writes: the backup copy is the first 24 writes of the save.
    constexpr std::size_t k_body = std::size_t{3} << 20;
    struct Case {
        const char* kill_at;
        bool links;
    };
    const std::vector<Case> cases{{"write:1", true},   {"write:8", true},  {"write:16", true},
                                  {"write:24", true},  {"link:1", true},   {"write:12", false},
                                  {"write:24", false}, {"rename:1", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kill_at) + (c.links ? "" : ", no hard links"));
        Mounted at;
        make_document(at.folder / "doc.docx", "Whole", k_body);
        const std::string original = test::read_file(at.folder / "doc.docx");
        {
            test::FuseMount mount(at.folder, at.mountpoint, test::FuseOptions{c.kill_at, c.links});
            ASSERT_TRUE(mount.mounted());
            const auto doc = at.mountpoint / "doc.docx";
            const int status = test::run_in_child([&doc] {
                SaveOptions options;
                options.create_backup = true;
                options.loaded_file = identify_file(doc);
                return save_document(doc, title_update("Edited"), options) ? 0 : 1;
            });
            ASSERT_EQ(status, 128 + SIGKILL) << "the save was not killed where it was meant to be";
        }
        EXPECT_TRUE(test::file_equals(at.folder / "doc.docx", original));
        for (const std::string& name : test::names_in(at.folder)) {
            if (name.find("_backup_") != std::string::npos) {
                EXPECT_TRUE(test::file_equals(at.folder / name, original)) << name << " is not a whole copy";
            }
        }
    }
}

}  // namespace
}  // namespace dovrelle

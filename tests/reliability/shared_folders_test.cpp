// Documents in folders other people use: a save refuses what its user may not write, gives the new
// file the document's owner, group, attributes and permission bits, and puts the backup beside
// the file it replaces, so nobody gains or loses access to a document by its being saved.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "core/load.hpp"
#include "core/save.hpp"
#include "parser_impl/save_steps.hpp"
#include "reliability/archive_check.hpp"
#include "reliability/child_process.hpp"
#include "support/docx_builder.hpp"
#include "support/temp_dir.hpp"

namespace dovrelle {
namespace {

// Users and groups of the tests that need the superuser; no account needs to exist for them.
constexpr uid_t k_owner = 12345;
constexpr uid_t k_colleague = 23456;
constexpr gid_t k_team = 34567;

std::filesystem::path make_document(const std::filesystem::path& path) {
    test::docx_package(test::DocxParts{test::core_xml("<dc:title>Old</dc:title>"),
                                       test::app_xml("<Pages>1</Pages>"), std::nullopt})
        .add("word/media/a.bin", std::string(20000, 'a'))
        .write(path);
    return path;
}

MetadataUpdate new_title() {
    MetadataUpdate update;
    update.core.emplace().title = "New";
    return update;
}

// The one file in `folder` other than `document`: the backup a save made.
std::optional<std::filesystem::path> backup_in(const std::filesystem::path& folder,
                                               const std::string& document) {
    std::optional<std::filesystem::path> found;
    for (const auto& name : test::names_in(folder)) {
        if (name == document) {
            continue;
        }
        if (found) {
            return std::nullopt;
        }
        found = folder / name;
    }
    return found;
}

struct stat status_of(const std::filesystem::path& path) {
    struct stat st {};
    EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
    return st;
}

TEST(SharedFolders, DocumentTheUserMayNotWriteIsRefused) {
    const bool superuser = ::geteuid() == 0;
    struct Case {
        const char* what;
        mode_t mode;
        bool saver_owns_it;  // otherwise another user does
    };
    std::vector<Case> cases = {{"read-only document (chmod 444)", 0444, true}};
    // Only the superuser can make a file that belongs to someone else.
    if (superuser) {
        cases.push_back({"another user's document in a folder open to all", 0644, false});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempDir dir;
        // A folder anyone may write in: the rename alone would succeed.
        ASSERT_EQ(::chmod(dir.path().c_str(), 0777), 0);
        const auto doc = make_document(dir / "doc.docx");
        ASSERT_EQ(::chmod(doc.c_str(), c.mode), 0);
        // The superuser passes every permission check, so the save runs as an ordinary user.
        if (superuser) {
            ASSERT_EQ(::chown(doc.c_str(), c.saver_owns_it ? k_colleague : k_owner, k_team), 0);
        }
        const std::string original = test::read_file(doc);

        const int status = test::run_in_child([&] {
            if (superuser && !test::become_user(k_colleague, k_colleague)) {
                return 20;
            }
            auto context = prepare_save(doc);
            if (context) {
                return 10;
            }
            if (context.error().text() != "IO error: Permission denied") {
                return 11;
            }
            auto saved = save_document(doc, new_title(), SaveOptions{});
            if (saved) {
                return 12;
            }
            return saved.error().text() == "IO error: Permission denied" ? 0 : 13;
        });
        EXPECT_EQ(status, 0);
        EXPECT_TRUE(test::file_equals(doc, original));
        EXPECT_EQ(test::names_in(dir.path()), std::set<std::string>{"doc.docx"});
    }
}

// A sticky folder (1777) lets only the owner of a file or of the folder rename over that file:
// the save refuses another user's document there before it makes a backup, and saves one it may
// replace as usual.
TEST(SharedFolders, StickyFolderRefusesAnotherUsersDocumentBeforeTheBackup) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "needs the superuser to give files and folders to other users";
    }
    struct Case {
        const char* what;
        uid_t folder_owner;
        uid_t document_owner;
        bool saved;
    };
    const std::vector<Case> cases = {
        {"another user's 0666 document in another user's folder", k_owner, k_owner, false},
        {"another user's document in the saver's folder", k_colleague, k_owner, true},
        {"the saver's document in another user's folder", k_owner, k_colleague, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempDir dir;
        ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
        const auto folder = dir / "shared";
        std::filesystem::create_directory(folder);
        ASSERT_EQ(::chown(folder.c_str(), c.folder_owner, c.folder_owner), 0);
        ASSERT_EQ(::chmod(folder.c_str(), 01777), 0);
        const auto doc = make_document(folder / "doc.docx");
        ASSERT_EQ(::chown(doc.c_str(), c.document_owner, c.document_owner), 0);
        ASSERT_EQ(::chmod(doc.c_str(), 0666), 0);
        const std::string original = test::read_file(doc);

        const int status = test::run_in_child([&] {
            if (!test::become_user(k_colleague, k_colleague)) {
                return 20;
            }
            SaveOptions options;
            options.create_backup = true;
            auto saved = save_document(doc, new_title(), options);
            if (c.saved) {
                return saved ? 0 : 10;
            }
            if (saved) {
                return 11;
            }
            return saved.error().text() == "IO error: Operation not permitted" ? 0 : 12;
        });
        EXPECT_EQ(status, 0);
        if (c.saved) {
            EXPECT_EQ(load_document(doc)->core.title, "New");
            EXPECT_TRUE(backup_in(folder, "doc.docx").has_value());
        } else {
            EXPECT_TRUE(test::file_equals(doc, original));
            EXPECT_EQ(test::names_in(folder), std::set<std::string>{"doc.docx"});
        }
    }
}

TEST(SharedFolders, NewFileAndBackupKeepTheDocumentsOwnerGroupAndPermissions) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "needs the superuser to give files to other users";
    }
    struct Case {
        const char* what;
        mode_t folder_mode;
        mode_t mode;
        std::optional<uid_t> saver;  // nothing: the superuser saves
        std::vector<gid_t> saver_groups;
        uid_t owner_after;
        gid_t group_after;
    };
    const std::vector<Case> cases = {
        {"a saver that may give files away, in a shared group folder (2775)",
         02775,
         0640,
         std::nullopt,
         {},
         k_owner,
         k_team},
        {"a colleague of the team, in a folder open to all: the group is kept, the owner cannot be",
         0777,
         0660,
         k_colleague,
         {k_team},
         k_colleague,
         k_team},
        {"an outsider, in a folder open to all: neither can be kept, the save goes on",
         0777,
         0666,
         k_colleague,
         {},
         k_colleague,
         k_colleague},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempDir dir;
        ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
        const auto folder = dir / "team";
        std::filesystem::create_directory(folder);
        ASSERT_EQ(::chown(folder.c_str(), 0, k_team), 0);
        ASSERT_EQ(::chmod(folder.c_str(), c.folder_mode), 0);
        const auto doc = make_document(folder / "plan.docx");
        ASSERT_EQ(::chown(doc.c_str(), k_owner, k_team), 0);
        ASSERT_EQ(::chmod(doc.c_str(), c.mode), 0);

        const int status = test::run_in_child([&] {
            if (c.saver && !test::become_user(*c.saver, *c.saver, c.saver_groups)) {
                return 20;
            }
            SaveOptions options;
            options.create_backup = true;
            return save_document(doc, new_title(), options) ? 0 : 10;
        });
        ASSERT_EQ(status, 0);
        EXPECT_EQ(load_document(doc)->core.title, "New");
        const auto backup = backup_in(folder, "plan.docx");
        ASSERT_TRUE(backup.has_value()) << "exactly one backup beside the document";
        for (const auto& file : {doc, *backup}) {
            SCOPED_TRACE(file.filename().string());
            const struct stat st = status_of(file);
            EXPECT_EQ(st.st_uid, c.owner_after);
            EXPECT_EQ(st.st_gid, c.group_after);
            EXPECT_EQ(st.st_mode & 07777, c.mode);
        }
    }
}

// An attribute as the system holds it; nothing when the file has none of that name.
std::optional<std::string> attribute(const std::filesystem::path& path, const char* name) {
    std::string value(4096, '\0');
    const ssize_t size = ::getxattr(path.c_str(), name, value.data(), value.size());
    if (size < 0) {
        return std::nullopt;
    }
    value.resize(static_cast<std::size_t>(size));
    return value;
}

// An access control list granting user 4242 reading beside the owner's rw- and the group's r--,
// in the form the system keeps it (version 2; tag, permissions and id per entry, sorted by tag).
std::string access_list_granting_a_reader() {
    std::string acl;
    const auto put = [&acl](std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) {
            acl += static_cast<char>((value >> (8 * i)) & 0xFF);
        }
    };
    constexpr std::uint32_t k_no_id = 0xFFFFFFFF;
    put(2, 4);
    for (const auto& [tag, perms, id] :
         std::vector<std::tuple<std::uint32_t, std::uint32_t, std::uint32_t>>{{0x01, 6, k_no_id},
                                                                              {0x02, 4, 4242},
                                                                              {0x04, 4, k_no_id},
                                                                              {0x10, 4, k_no_id},
                                                                              {0x20, 0, k_no_id}}) {
        put(tag, 2);
        put(perms, 2);
        put(id, 4);
    }
    return acl;
}

TEST(SharedFolders, NewFileAndBackupKeepTheDocumentsExtendedAttributes) {
    test::TempDir dir;
    const auto doc = make_document(dir / "thesis.docx");
    const std::string note = "kept";
    const std::string acl = access_list_granting_a_reader();
    if (::setxattr(doc.c_str(), "user.dovrelle.note", note.data(), note.size(), 0) != 0 ||
        ::setxattr(doc.c_str(), "system.posix_acl_access", acl.data(), acl.size(), 0) != 0) {
        GTEST_SKIP() << "this file system takes no user attributes or access lists: " << std::strerror(errno);
    }
    const auto note_before = attribute(doc, "user.dovrelle.note");
    const auto acl_before = attribute(doc, "system.posix_acl_access");
    ASSERT_TRUE(note_before && acl_before);
    const mode_t mode = status_of(doc).st_mode & 07777;

    SaveOptions options;
    options.create_backup = true;
    ASSERT_TRUE(save_document(doc, new_title(), options).has_value());
    const auto backup = backup_in(dir.path(), "thesis.docx");
    ASSERT_TRUE(backup.has_value());
    for (const auto& file : {doc, *backup}) {
        SCOPED_TRACE(file.filename().string());
        EXPECT_EQ(attribute(file, "user.dovrelle.note"), note_before);
        EXPECT_EQ(attribute(file, "system.posix_acl_access"), acl_before);
        EXPECT_EQ(status_of(file).st_mode & 07777, mode);
    }
}

// A link in a folder everyone may write in (1777), pointing into a private folder (0700): the
// backup goes beside the document, never beside the link, and is no more readable than the
// document, whatever the saver's umask.
TEST(SharedFolders, BackupOfALinkedDocumentLiesBesideTheDocument) {
    test::TempDir dir;
    const auto shared = dir / "shared";
    const auto private_folder = dir / "private";
    std::filesystem::create_directory(shared);
    std::filesystem::create_directory(private_folder);
    ASSERT_EQ(::chmod(shared.c_str(), 01777), 0);
    ASSERT_EQ(::chmod(private_folder.c_str(), 0700), 0);
    const auto doc = make_document(private_folder / "real.docx");
    ASSERT_EQ(::chmod(doc.c_str(), 0640), 0);
    const std::string original = test::read_file(doc);
    const auto link = shared / "shortcut.docx";
    std::filesystem::create_symlink(doc, link);

    const int status = test::run_in_child([&] {
        ::umask(077);
        SaveOptions options;
        options.create_backup = true;
        return save_document(link, new_title(), options) ? 0 : 10;
    });
    ASSERT_EQ(status, 0);
    EXPECT_EQ(test::names_in(shared), std::set<std::string>{"shortcut.docx"});
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    const auto backup = backup_in(private_folder, "real.docx");
    ASSERT_TRUE(backup.has_value());
    EXPECT_TRUE(backup->filename().string().starts_with("real_backup_")) << *backup;
    EXPECT_TRUE(test::file_equals(*backup, original));
    EXPECT_EQ(status_of(*backup).st_mode & 07777, 0640U);
    EXPECT_EQ(load_document(link)->core.title, "New");
}

}  // namespace
}  // namespace dovrelle

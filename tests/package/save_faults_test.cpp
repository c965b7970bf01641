// Injected failures during a save: each leaves the document as it was and no temporary file.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <functional>
#include <string>
#include <vector>

#include "core/load.hpp"
#include "core/save.hpp"
#include "package/package_inspect.hpp"
#include "parser_impl/save_steps.hpp"
#include "support/docx_builder.hpp"
#include "support/temp_dir.hpp"

namespace dovrelle {
namespace {

using test::DocxParts;

// Runs `body` in a child process (so limits and identities stay there); its exit status.
int in_child(const std::function<int()>& body) {
    // The child runs `body` and leaves through _exit, so it skips atexit handlers and never
    // returns into the test runner; only the low eight bits of body's result reach the parent.
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::_exit(body());
    }
    int status = 0;
    // A failed fork, or a wait that does not reap this child, gives -1, a status no test expects.
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid) {
        return -1;
    }
    // A normal exit gives its own code. A child killed by a signal gives 128 plus the signal
    // number, so SIGKILL (9) would give 137, which stays apart from the small codes the bodies
    // return.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// A package well above a few kilobytes even when deflated.
std::filesystem::path make_document(const test::TempDir& dir) {
    // The noise comes from a linear congruential step that keeps only the state's top byte each
    // time; the fixed seed makes every run write the same 200000 bytes.
    std::string noise;
    std::uint32_t x = 99;
    for (int i = 0; i < 200000; ++i) {
        x = x * 1664525U + 1013904223U;
        noise += static_cast<char>(x >> 24);
    }
    const auto doc = dir / "doc.docx";
    // The noise is stored, not deflated, so the package is at least 200000 bytes. That is above
    // both the 64 KiB file size limit and the 150000 byte check in WriteThatFailsPartWay.
    test::docx_package(
        DocxParts{test::core_xml("<dc:title>T</dc:title>"), test::app_xml("<Pages>1</Pages>"), std::nullopt})
        .add("word/media/noise.bin", noise, test::ZipMethod::Stored)
        .write(doc);
    return doc;
}

MetadataUpdate new_title() {
    MetadataUpdate update;
    // emplace creates only the core section, so the update edits the title and nothing else.
    update.core.emplace().title = "Changed";
    return update;
}

// The child reports 0 when the save failed with exactly the text expected.
int expect_failure(const std::filesystem::path& doc, const SaveOptions& options,
                   const std::string& text_prefix) {
    // 10 (saved after all) and 11 (failed with other text) are distinct, so the parent's status
    // shows which way the save went wrong.
    auto saved = save_document(doc, new_title(), options);
    if (saved) {
        return 10;
    }
    return saved.error().text().starts_with(text_prefix) ? 0 : 11;
}

// The save must create its temporary file next to the document; with the folder read-only that
// first step fails, and nothing may change.
TEST(SaveFaults, FolderWithoutRoomForTheTemporaryFile) {
    test::TempDir dir;
    const auto doc = make_document(dir);
    const std::string original = test::read_file(doc);
    // 0555 keeps the folder listable but takes away write permission from everyone but the
    // superuser, whom the child leaves behind.
    ASSERT_EQ(::chmod(dir.path().c_str(), 0555), 0);
    const int status = in_child([&] {
        // The superuser may write anywhere; give the child an identity the folder refuses.
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) {
            // 20 marks a setup failure, distinct from the save's own results. setgid comes before
            // setuid because a process that has given up root can no longer change its group.
            return 20;
        }
        return expect_failure(doc, SaveOptions{}, "IO error: Permission denied");
    });
    ::chmod(dir.path().c_str(), 0755);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(test::read_file(doc), original);
    EXPECT_EQ(test::listing(dir.path()), std::set<std::string>{"doc.docx"});
}

TEST(SaveFaults, WriteThatFailsPartWay) {
    struct Case {
        const char* what;
        bool backup;
        const char* text;
    };
    // Without a backup, the first large write is the temporary archive. With one, the copy of the
    // old document hits the limit first, and its error text carries no "IO error: " prefix.
    for (const Case& c : {Case{"temporary archive", false, "IO error: File too large"},
                          Case{"backup copy", true, "File too large"}}) {
        test::TempDir dir;
        const auto doc = make_document(dir);
        const std::string original = test::read_file(doc);
        // The document must exceed the 64 KiB limit, or copying it would not fail.
        ASSERT_GT(original.size(), 150000U);
        const int status = in_child([&] {
            // Writing past RLIMIT_FSIZE raises SIGXFSZ, which by default ends the process. With
            // the signal ignored, the write instead fails with EFBIG, which the save must report.
            std::signal(SIGXFSZ, SIG_IGN);
            const rlimit limit{64 * 1024, 64 * 1024};
            if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) {
                return 20;
            }
            SaveOptions options;
            options.create_backup = c.backup;
            return expect_failure(doc, options, c.text);
        });
        EXPECT_EQ(status, 0) << c.what;
        // Even after a partial write the document keeps its bytes, and neither a temporary file
        // nor a backup is left.
        EXPECT_EQ(test::read_file(doc), original) << c.what;
        EXPECT_EQ(test::listing(dir.path()), std::set<std::string>{"doc.docx"}) << c.what;
    }
}

TEST(SaveFaults, MoveThatFailsRemovesTheTemporaryFile) {
    test::TempDir dir;
    const auto doc = make_document(dir);
    const std::string original = test::read_file(doc);
    // The save is driven one step at a time, so the document can be swapped out between writing
    // the archive and committing it.
    auto context = prepare_save(doc);
    ASSERT_TRUE(context.has_value()) << context.error().text();
    ASSERT_TRUE(write_archive(*context, new_title()).has_value());
    ASSERT_EQ(test::listing(dir.path()).size(), 2U);  // the document and the temporary file

    // A non-empty folder now stands where the document was: the replace is refused.
    std::filesystem::rename(doc, dir / "moved.docx");
    // A folder holding a file cannot be removed or replaced by a rename, so the commit fails at
    // its last step.
    std::filesystem::create_directory(doc);
    test::write_file(doc / "keep.txt", "kept");
    auto committed = commit_save(std::move(*context));
    ASSERT_FALSE(committed.has_value());
    EXPECT_EQ(committed.error().kind(), DocxErrorKind::Io);
    EXPECT_EQ(committed.error().text(),
              "IO error: the document was changed by another program during the save");
    // The temporary file is gone; only the planted folder and the moved original remain.
    EXPECT_EQ(test::listing(dir.path()), (std::set<std::string>{"doc.docx", "moved.docx"}));
    EXPECT_EQ(test::read_file(doc / "keep.txt"), "kept");
    // The moved-away original still holds its bytes, so the failed commit wrote nothing over it.
    EXPECT_EQ(test::read_file(dir / "moved.docx"), original);
}

// Another program (an office suite, a sync client) puts its own version in place while we save,
// before the backup, after it or right before the replace: the save refuses, that version stays,
// and neither the temporary file nor the backup of the old version is left beside it.
TEST(SaveFaults, AnotherProgramsSaveDuringOursIsKept) {
    struct Case {
        const char* what;
        SaveStep step;
        bool in_place;  // written into the document's own file instead of renamed onto its name
    };
    // Prepared, BackedUp and Written are the steps at which the hook swaps the file; Written is
    // tried both by rename and by overwriting in place.
    const std::vector<Case> cases = {
        {"renamed onto the document before the backup", SaveStep::Prepared, false},
        {"renamed onto the document after the backup", SaveStep::BackedUp, false},
        {"renamed onto the document right before the replace", SaveStep::Written, false},
        {"written into the document right before the replace", SaveStep::Written, true},
    };
    // Their version is built in memory once and written by the hook inside each case.
    const std::string theirs = test::docx_package(DocxParts{test::core_xml("<dc:title>Theirs</dc:title>"),
                                                            test::app_xml(""), std::nullopt})
                                   .build();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempDir dir;
        const auto doc = make_document(dir);
        // The save calls the hook at each of its steps. The hook acts only at the case's step and
        // captures `c`, `doc` and `dir` by reference, all of which outlive the save.
        set_save_step_hook([&](SaveStep step, const SaveContext&) {
            if (step != c.step) {
                return;
            }
            if (c.in_place) {
                test::write_file(doc, theirs);
                return;
            }
            // Writing under a side name and renaming onto the document gives the path a new file,
            // as an atomic saver would; theirs.part no longer exists afterwards.
            test::write_file(dir / "theirs.part", theirs);
            std::filesystem::rename(dir / "theirs.part", doc);
        });
        SaveOptions options;
        options.create_backup = true;
        auto saved = save_document(doc, new_title(), options);
        // The hook is cleared before any ASSERT, so a failing case cannot leave it set, holding
        // references to this loop's locals, for later saves.
        set_save_step_hook(nullptr);
        ASSERT_FALSE(saved.has_value());
        EXPECT_EQ(saved.error().text(),
                  "IO error: the document was changed by another program during the save");
        EXPECT_EQ(test::read_file(doc), theirs);
        // Neither the temporary file nor the backup of the old version remains beside their
        // version.
        EXPECT_EQ(test::listing(dir.path()), std::set<std::string>{"doc.docx"});
    }
}

// The window passes the file it loaded: a file or a link put at its path since is never written.
TEST(SaveFaults, RefusesAPathThatNowOpensAnotherFileThanTheOneLoaded) {
    struct Case {
        const char* what;
        // A plain function pointer: the cases' lambdas capture nothing, so they convert to it.
        void (*change)(const std::filesystem::path& doc, const std::filesystem::path& other);
        bool saved;
    };
    std::vector<Case> cases = {
        {"the loaded file itself", [](const auto&, const auto&) {}, true},
        {"the loaded file touched",
         [](const auto& doc, const auto&) {
             // The modification time moves an hour ahead. The case expects the save to go ahead,
             // so a changed time alone does not count as a replacement.
             std::filesystem::last_write_time(
                 doc, std::filesystem::file_time_type::clock::now() + std::chrono::hours(1));
         },
         true},
        {"an identical copy renamed onto the path",
         [](const auto& doc, const auto&) {
             // A new file with the same bytes takes the path, and the case expects it to be saved.
             std::filesystem::copy_file(doc, doc.string() + ".new");
             std::filesystem::rename(doc.string() + ".new", doc);
         },
         true},
        {"another program's file renamed onto the path",
         [](const auto& doc, const auto& other) {
             // A file with different bytes takes the path, which must be refused.
             std::filesystem::copy_file(other, doc.string() + ".new");
             std::filesystem::rename(doc.string() + ".new", doc);
         },
         false},
        {"a link to a private document planted at the path",
         [](const auto& doc, const auto& other) {
             // A symbolic link to the private document replaces the file; a save that followed it
             // would write into the private folder.
             std::filesystem::remove(doc);
             std::filesystem::create_symlink(other, doc);
         },
         false},
    };
    if (::geteuid() == 0) {  // only the superuser gives a file away
        // Same bytes with a different owner must be refused, so identical content alone does not
        // make a file the one that was loaded.
        cases.push_back({"an identical copy of another owner renamed onto the path",
                         [](const auto& doc, const auto&) {
                             std::filesystem::copy_file(doc, doc.string() + ".new");
                             // ASSERT_EQ fits here because the lambda returns void; a failure
                             // returns before the rename, and the case then fails on the save's
                             // result.
                             ASSERT_EQ(::chown((doc.string() + ".new").c_str(), 65534, 65534), 0);
                             std::filesystem::rename(doc.string() + ".new", doc);
                         },
                         false});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempDir dir;
        // Separate shared and private folders let the checks see that nothing, not even a backup,
        // lands beside the other document.
        std::filesystem::create_directory(dir / "shared");
        std::filesystem::create_directory(dir / "private");
        const auto doc = dir / "shared" / "doc.docx";
        const auto other = dir / "private" / "other.docx";
        test::docx_package(
            DocxParts{test::core_xml("<dc:title>T</dc:title>"), test::app_xml(""), std::nullopt})
            .write(doc);
        test::docx_package(
            DocxParts{test::core_xml("<dc:title>Private</dc:title>"), test::app_xml(""), std::nullopt})
            .write(other);
        const std::string other_bytes = test::read_file(other);
        SaveOptions options;
        options.create_backup = true;
        // The file is identified before it is changed, as the window would have done at load time.
        options.loaded_file = identify_file(doc);
        ASSERT_TRUE(options.loaded_file.has_value());
        c.change(doc, other);
        // Whatever stands at the path after the change is what a refused save must leave.
        const std::string at_path = test::read_file(doc);

        auto saved = save_document(doc, new_title(), options);
        // In every case the private document and its folder stay exactly as they were.
        EXPECT_EQ(test::read_file(other), other_bytes);
        EXPECT_EQ(test::listing(dir / "private"), std::set<std::string>{"other.docx"});
        if (c.saved) {
            ASSERT_TRUE(saved.has_value()) << saved.error().text();
            // A saved case reads back through the loader with the new title.
            EXPECT_EQ(load_document(doc)->core.title, "Changed");
            continue;
        }
        ASSERT_FALSE(saved.has_value());
        EXPECT_EQ(saved.error().text(), "IO error: the document was replaced since it was loaded");
        EXPECT_EQ(test::read_file(doc), at_path);
        // A refused save leaves no backup and no temporary file in the shared folder.
        EXPECT_EQ(test::listing(dir / "shared"), std::set<std::string>{"doc.docx"});
    }
}

TEST(SaveFaults, TemporaryFileIsNewHiddenAndNamedAsPromised) {
    test::TempDir dir;
    const auto doc = make_document(dir);
    auto context = prepare_save(doc);
    ASSERT_TRUE(context.has_value());
    const std::string name = context->temp_file.path().filename().string();
    // The name is ".tmp" followed by six characters, each a letter or a digit.
    ASSERT_EQ(name.size(), 10U);
    EXPECT_TRUE(name.starts_with(".tmp"));
    for (char ch : name.substr(4)) {
        EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(ch))) << name;
    }
    // The temporary file sits in the document's own folder, compared after symlinks resolve, so
    // the final rename stays on one file system.
    EXPECT_EQ(context->temp_file.path().parent_path(), std::filesystem::canonical(dir.path()));
    struct stat st {};
    ASSERT_EQ(::stat(context->temp_file.path().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0077, 0U);  // nobody else reads the archive while it is written
    { SaveContext dropped = std::move(*context); }
    EXPECT_EQ(test::listing(dir.path()), std::set<std::string>{"doc.docx"});
}

}  // namespace
}  // namespace dovrelle

// Another user of the machine owns the folder of a document the superuser saves, and keeps
// swapping the document's name between the file and a symbolic link to one of the superuser's
// private documents while the saves run. The window's save names the file it loaded, so no save
// may write the private document, and nothing of it may appear in the other user's folder.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <set>
#include <string>
#include <thread>

#include "core/load.hpp"
#include "core/save.hpp"
#include "reliability/archive_check.hpp"
#include "support/docx_builder.hpp"
#include "support/temp_dir.hpp"

namespace dovrelle {
namespace {

constexpr uid_t k_nobody = 65534;
constexpr gid_t k_nogroup = 65534;
constexpr const char* k_setpriv = "/usr/bin/setpriv";
// Text only the private document holds, so a copy of it shows wherever it lands.
constexpr const char* k_private_marker = "PRIVATE-BODY-7f3a9c";

void make_package(const std::filesystem::path& path, const std::string& title, const std::string& body) {
    test::docx_package(test::DocxParts{test::core_xml("<dc:title>" + title + "</dc:title>"),
                                       test::app_xml("<Pages>1</Pages>"), std::nullopt})
        .add("word/media/body.bin", body, test::ZipMethod::Stored)
        .write(path);
}

// The other user's loop in `folder`: `doc.docx` is moved aside, a link to `target` put in its
// place, and the file moved back over the link, until a file "stop" appears or the count runs
// out; stopped when dropped, and ended outright when it does not stop within a bound.
class Swapper {
public:
    Swapper(const std::filesystem::path& folder, const std::filesystem::path& target) : folder_(folder) {
        const std::string script =
            "cd '" + folder.string() + "' || exit 1; i=0; " +
            "while [ ! -e stop ] && [ $i -lt 5000 ]; do ln -sfn '" + target.string() +
            "' lnk; mv -fT doc.docx aside 2>/dev/null; mv -fT lnk doc.docx; sleep 0.02; "
            "mv -fT aside doc.docx 2>/dev/null; sleep 0.02; i=$((i+1)); done";
        pid_ = ::fork();
        if (pid_ == 0) {
            ::execl(k_setpriv, "setpriv", "--reuid=nobody", "--regid=nogroup", "--clear-groups", "/bin/sh",
                    "-c", script.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
    }
    Swapper(const Swapper&) = delete;
    Swapper& operator=(const Swapper&) = delete;
    ~Swapper() { stop(); }

    [[nodiscard]] bool running() const { return pid_ > 0; }

    void stop() {
        if (pid_ <= 0) {
            return;
        }
        test::write_file(folder_ / "stop", "");
        for (int waited = 0; waited < 200; ++waited) {
            if (::waitpid(pid_, nullptr, WNOHANG) == pid_) {
                pid_ = -1;
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        ::kill(pid_, SIGKILL);
        (void)::waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

private:
    std::filesystem::path folder_;
    pid_t pid_ = -1;
};

// The file the name holds while it is no link: the one the window would have loaded.
std::optional<LoadedFile> loaded_file_at(const std::filesystem::path& doc) {
    for (int attempt = 0; attempt < 5000; ++attempt) {
        struct stat st {};
        if (::lstat(doc.c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
            // Taken through the name, which the other user may have swapped again meanwhile.
            const auto loaded = identify_file(doc);
            if (loaded && loaded->id == FileId{static_cast<std::uint64_t>(st.st_dev),
                                               static_cast<std::uint64_t>(st.st_ino)}) {
                return loaded;
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return std::nullopt;
}

TEST(SwappedLink, AnotherUsersSwapNeverRedirectsASaveOfTheSuperuser) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "needs the superuser, who saves, and a second user, who swaps";
    }
    if (::access(k_setpriv, X_OK) != 0) {
        GTEST_SKIP() << "needs setpriv to run the second user";
    }
    test::TempDir dir;
    ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
    const auto private_folder = dir / "private";
    std::filesystem::create_directory(private_folder);
    ASSERT_EQ(::chmod(private_folder.c_str(), 0700), 0);
    const auto secret = private_folder / "secret.docx";
    make_package(secret, "Secret", k_private_marker);
    ASSERT_EQ(::chmod(secret.c_str(), 0644), 0);
    const std::string secret_bytes = test::read_file(secret);

    const auto shared = dir / "shared";
    std::filesystem::create_directory(shared);
    ASSERT_EQ(::chown(shared.c_str(), k_nobody, k_nogroup), 0);
    ASSERT_EQ(::chmod(shared.c_str(), 0755), 0);
    const auto doc = shared / "doc.docx";
    make_package(doc, "Shared", "<w:document/>");
    ASSERT_EQ(::chown(doc.c_str(), k_nobody, k_nogroup), 0);

    MetadataUpdate update;
    update.core.emplace().title = "Edited by root";
    SaveOptions options;
    options.create_backup = true;
    int saved = 0;
    int refused = 0;
    Swapper swapper(shared, secret);
    ASSERT_TRUE(swapper.running());
    for (int round = 0; round < 20; ++round) {
        // As the window does: the file loaded before the save, recorded again after each reload.
        options.loaded_file = loaded_file_at(doc);
        ASSERT_TRUE(options.loaded_file.has_value());
        auto result = save_document(doc, update, options);
        (result ? saved : refused) += 1;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    swapper.stop();
    std::printf("[ figures  ] 20 saves during the swaps: %d saved, %d refused\n", saved, refused);

    EXPECT_TRUE(test::file_equals(secret, secret_bytes)) << "the private document was written";
    EXPECT_EQ(test::names_in(private_folder), std::set<std::string>{"secret.docx"});
    for (const auto& entry : std::filesystem::directory_iterator(shared)) {
        if (entry.is_symlink() || !entry.is_regular_file()) {
            continue;
        }
        EXPECT_EQ(test::read_file(entry.path()).find(k_private_marker), std::string::npos)
            << "a copy of the private document in the other user's folder: " << entry.path();
        EXPECT_FALSE(entry.path().filename().string().starts_with(".tmp")) << entry.path();
    }
}

}  // namespace
}  // namespace dovrelle

// A save killed at any moment loses nothing: a child process saves a 50 MB package with a backup
// and is killed with SIGKILL at 30 moments spread over the save. Each time the document is either
// byte for byte the old one or the complete new one, it loads, and a backup that exists is the
// original byte for byte.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <string>
#include <thread>

#include "core/load.hpp"
#include "core/save.hpp"
#include "reliability/archive_check.hpp"
#include "reliability/raw_zip.hpp"
#include "support/docx_builder.hpp"
#include "support/temp_dir.hpp"

namespace dovrelle {
namespace {

using Clock = std::chrono::steady_clock;
constexpr int k_moments = 30;

std::string noise(std::size_t size, std::uint32_t seed) {
    std::string out(size, '\0');
    std::uint64_t x = seed;
    for (std::size_t i = 0; i + 8 <= size; i += 8) {
        x = x * 6364136223846793005ULL + 1442695040888963407ULL;
        for (int b = 0; b < 8; ++b) {
            out[i + b] = static_cast<char>(x >> (8 * b));
        }
    }
    return out;
}

// 50 MB that do not compress: a Deflate entry the save copies as it is and a stored one it deflates.
std::string big_package() {
    const std::vector<std::pair<std::string, std::string>> parts = {
        {"[Content_Types].xml", "<Types/>"},
        {"word/document.xml", "<w:document/>"},
        {"docProps/core.xml", test::core_xml("<dc:title>Old</dc:title>")},
        {"docProps/app.xml", test::app_xml("<Company>Acme</Company>")},
    };
    std::vector<test::RawEntry> entries;
    for (const auto& [name, text] : parts) {
        entries.push_back(test::stored_block_entry(name, text));
    }
    entries.push_back(test::stored_block_entry("word/media/video.bin", noise(46 * 1000 * 1000, 1)));
    const std::string photo = noise(4 * 1000 * 1000, 2);
    entries.push_back(test::RawEntry{"word/media/photo.bmp", 0, photo, test::crc_of(photo),
                                     static_cast<std::uint32_t>(photo.size()), 0});
    return test::raw_zip(entries);
}

MetadataUpdate new_title() {
    MetadataUpdate update;
    update.core.emplace().title = "New";
    return update;
}

// Starts the save in a child; kills it `after` the start unless it ended first. The wall time.
Clock::duration save_in_child(const std::filesystem::path& doc, const std::filesystem::path& backups,
                              std::optional<Clock::duration> after) {
    std::fflush(nullptr);
    const auto start = Clock::now();
    const pid_t pid = ::fork();
    if (pid == 0) {
        SaveOptions options;
        options.create_backup = true;
        options.backup_dir = backups;
        ::_exit(save_document(doc, new_title(), options) ? 0 : 1);
    }
    if (after) {
        std::this_thread::sleep_for(*after);
        ::kill(pid, SIGKILL);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (!after) {
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the uninterrupted save failed";
    }
    return Clock::now() - start;
}

TEST(CrashSafety, SaveKilledAtThirtyMomentsLeavesTheOldOrTheNewDocument) {
    test::TempDir dir;
    const std::string original = big_package();
    ASSERT_GT(original.size(), 50U * 1000 * 1000);
    const auto source = dir / "original.docx";
    test::write_file(source, original);

    // One uninterrupted save gives the new version's entries and how long a save takes.
    const auto reference_dir = dir / "reference";
    std::filesystem::create_directories(reference_dir / "backups");
    std::filesystem::create_hard_link(source, reference_dir / "doc.docx");
    const auto duration = save_in_child(reference_dir / "doc.docx", reference_dir / "backups", std::nullopt);
    const auto new_entries = test::list_entries(reference_dir / "doc.docx");
    ASSERT_TRUE(new_entries.has_value());
    const auto old_entries = test::list_entries(source);
    ASSERT_TRUE(old_entries.has_value());
    ASSERT_EQ(new_entries->size(), old_entries->size());

    int old_seen = 0;
    int new_seen = 0;
    int backups_seen = 0;
    for (int moment = 0; moment < k_moments; ++moment) {
        SCOPED_TRACE("kill at moment " + std::to_string(moment));
        const auto folder = dir / ("run" + std::to_string(moment));
        std::filesystem::create_directories(folder / "backups");
        const auto doc = folder / "doc.docx";
        // The save replaces the name, never the file, so the original can stand behind every run.
        std::filesystem::create_hard_link(source, doc);
        save_in_child(doc, folder / "backups", duration * (2 * moment + 1) / (2 * k_moments));

        if (test::file_equals(doc, original)) {
            ++old_seen;
        } else {
            ++new_seen;
            EXPECT_EQ(test::list_entries(doc), new_entries) << "neither the old nor the new document";
            EXPECT_TRUE(test::every_entry_reads(doc));
        }
        auto loaded = load_document(doc);
        ASSERT_TRUE(loaded.has_value()) << loaded.error().text();
        EXPECT_TRUE(loaded->warnings.empty());
        for (const auto& entry : std::filesystem::directory_iterator(folder / "backups")) {
            ++backups_seen;
            EXPECT_TRUE(test::file_equals(entry.path(), original)) << "backup " << entry.path().filename();
        }
        std::filesystem::remove_all(folder);
    }
    EXPECT_TRUE(test::file_equals(source, original));
    std::printf(
        "[ figures  ] save of %.1f MB took %.0f ms; %d kills left the old document, %d the new; "
        "%d backups checked\n",
        static_cast<double>(original.size()) / 1e6,
        std::chrono::duration<double, std::milli>(duration).count(), old_seen, new_seen, backups_seen);
}

}  // namespace
}  // namespace dovrelle

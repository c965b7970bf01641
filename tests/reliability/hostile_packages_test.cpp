// Hostile packages: each loads or fails with a clear error, and a save either writes the new
// package or fails with the document untouched. Entry names are copied as stored, never used as
// paths.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <functional>
#include <set>
#include <string>

#include "core/load.hpp"
#include "core/save.hpp"
#include "reliability/archive_check.hpp"
#include "reliability/child_process.hpp"
#include "reliability/raw_zip.hpp"
#include "support/docx_builder.hpp"
#include "support/temp_dir.hpp"

namespace dovrelle {
namespace {

using test::DocxParts;

// The core title "Old" is what the load checks below compare against; nullopt leaves the third
// part out.
DocxParts plain_parts() {
    return DocxParts{test::core_xml("<dc:title>Old</dc:title>"), test::app_xml("<Company>Acme</Company>"),
                     std::nullopt};
}

// Only the core title is set: emplace creates the core update, and its other fields keep their
// defaults.
MetadataUpdate new_title() {
    MetadataUpdate update;
    update.core.emplace().title = "New";
    return update;
}

// Saves and checks the one promise every hostile package gets: new package or untouched document.
void expect_saved_or_untouched(const std::filesystem::path& doc, const char* expected_prefix) {
    // The document is read first so that the failure branch can compare it byte for byte.
    const std::string original = test::read_file(doc);
    auto saved = save_document(doc, new_title(), SaveOptions{});
    // This is checked whether the save succeeds or fails: with default options nothing but the
    // document may remain beside it, neither a temporary file nor a backup.
    EXPECT_EQ(test::names_in(doc.parent_path()), std::set<std::string>{doc.filename().string()});
    // A null prefix means the save must succeed and a reload must show the new title.
    if (expected_prefix == nullptr) {
        ASSERT_TRUE(saved.has_value()) << saved.error().text();
        auto loaded = load_document(doc);
        ASSERT_TRUE(loaded.has_value());
        EXPECT_EQ(loaded->core.title, "New");
    } else {
        ASSERT_FALSE(saved.has_value());
        EXPECT_TRUE(saved.error().text().starts_with(expected_prefix)) << saved.error().text();
        EXPECT_EQ(test::read_file(doc), original);
    }
}

TEST(HostilePackages, SeventyThousandEntriesNeedZip64AndSurviveASave) {
    test::TempDir dir;
    const auto doc = dir / "many.docx";
    // Deflate entries, as a producer writes them: the save copies them without inflating.
    std::vector<test::RawEntry> entries = {
        test::stored_block_entry("docProps/core.xml", test::core_xml("<dc:title>Old</dc:title>")),
        test::stored_block_entry("docProps/app.xml", test::app_xml("<Pages>1</Pages>")),
    };
    // 70,000 entries plus the two property parts pass the 65,535 that the end record's 16-bit
    // count field can hold, so the directory needs ZIP64 records.
    for (int i = 0; i < 70000; ++i) {
        entries.push_back(
            test::stored_block_entry("word/media/e" + std::to_string(i), "entry " + std::to_string(i)));
    }
    test::write_file(doc, test::raw_zip(entries));
    const auto started = std::chrono::steady_clock::now();
    auto loaded = load_document(doc);
    ASSERT_TRUE(loaded.has_value()) << loaded.error().text();
    EXPECT_EQ(loaded->core.title, "Old");
    const auto loaded_at = std::chrono::steady_clock::now();
    // Listing is timed apart: the printed figures leave out the span between loaded_at and
    // listed_at.
    const auto before = test::list_entries(doc);
    ASSERT_TRUE(before.has_value());
    // 70,000 media entries plus core and app.
    ASSERT_EQ(before->size(), 70002U);
    const auto listed_at = std::chrono::steady_clock::now();
    expect_saved_or_untouched(doc, nullptr);
    const auto saved_at = std::chrono::steady_clock::now();
    const auto after = test::list_entries(doc);
    ASSERT_TRUE(after.has_value());
    ASSERT_EQ(after->size(), before->size());
    // The last entry, a media entry, must come through unchanged and still in last place.
    EXPECT_EQ(after->back(), before->back());
    const auto ms = [](auto d) { return std::chrono::duration<double, std::milli>(d).count(); };
    // The save figure runs from listed_at to saved_at, so it also covers the reload and checks
    // inside expect_saved_or_untouched.
    std::printf("[ figures  ] 70,002 entries: load %.0f ms, save and reload %.0f ms\n",
                ms(loaded_at - started), ms(saved_at - listed_at));
}

TEST(HostilePackages, DamagedArchives) {
    const std::string good =
        test::docx_package(plain_parts()).add("word/media/a.bin", std::string(5000, 'a')).build();
    struct Case {
        const char* what;
        std::string bytes;
        const char* load_error;  // nothing: the load succeeds
        const char* save_error;  // nothing: the save succeeds
    };
    std::vector<Case> cases;
    // The cuts are one byte short, short by exactly the 22-byte end record, half, 100 bytes, and
    // only the 4-byte signature of the first local header.
    for (std::size_t cut :
         {good.size() - 1, good.size() - 22, good.size() / 2, std::size_t{100}, std::size_t{4}}) {
        cases.push_back({"truncated", good.substr(0, cut), "ZIP error: ", "ZIP error: "});
    }
    {
        // The end record's directory offset pointed far past the end of the file.
        std::string outside = good;
        // rfind finds the last end-record signature, the real one at the tail.
        const std::size_t end_record = outside.rfind(std::string("PK\x05\x06", 4));
        const std::uint32_t offset = 0x7FFFFFF0U;
        for (int i = 0; i < 4; ++i) {
            // Byte 16 of the end record starts the directory's offset, little-endian; 0x7FFFFFF0
            // is 2,147,483,632, far beyond this file's size.
            outside[end_record + 16 + i] = static_cast<char>((offset >> (8 * i)) & 0xFF);
        }
        cases.push_back({"central directory outside the file", outside, "ZIP error: ", "ZIP error: "});
    }
    // A second word/document.xml, which the case name marks as a duplicate: the load is expected
    // to succeed and the save to refuse with a ZIP error.
    cases.push_back({"duplicate entry names",
                     test::docx_package(plain_parts()).add("word/document.xml", "<again/>").build(), nullptr,
                     "ZIP error: "});
    {
        test::ZipEntrySpec secret;
        secret.name = "word/media/secret.bin";
        secret.content = "hidden";
        // Only the flag is set; the load must still succeed and the save must refuse.
        secret.encrypted_flag = true;
        cases.push_back({"encrypted entry", test::docx_package(plain_parts()).add(secret).build(), nullptr,
                         "ZIP error: "});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.what) + ", " + std::to_string(c.bytes.size()) + " bytes");
        test::TempDir dir;
        const auto doc = dir / "hostile.docx";
        test::write_file(doc, c.bytes);
        auto loaded = load_document(doc);
        if (c.load_error == nullptr) {
            ASSERT_TRUE(loaded.has_value()) << loaded.error().text();
            EXPECT_EQ(loaded->core.title, "Old");
        } else {
            ASSERT_FALSE(loaded.has_value());
            EXPECT_TRUE(loaded.error().text().starts_with(c.load_error)) << loaded.error().text();
        }
        // Every case is saved, even one the load refused, and a refused save must leave the bytes
        // as they were written.
        expect_saved_or_untouched(doc, c.save_error);
    }
}

TEST(HostilePackages, EntryNamesAreCopiedUnchangedAndNeverExtracted) {
    const std::vector<std::string> names = {
        "../../escaped.txt", "/etc/dovrelle-absolute.txt",
        "word/../../up.txt", std::string("word/media/\xff\xfe\x80.bin"),
        "媒体/图片 一.png",  "C:\\Windows\\evil.dll",
    };
    test::TempDir dir;
    // Two levels deep so that "../../escaped.txt", resolved from the document's folder, lands in
    // dir itself, where the checks at the end would see it.
    const auto inner = dir / "a" / "b";
    std::filesystem::create_directories(inner);
    auto builder = test::docx_package(plain_parts());
    for (const auto& name : names) {
        // Each entry's content embeds its name, so the later reads show that each name still maps
        // to its own bytes.
        builder.add(name, "content of " + name);
    }
    const auto doc = inner / "names.docx";
    builder.write(doc);
    const auto before = test::list_entries(doc);
    ASSERT_TRUE(before.has_value());

    auto loaded = load_document(doc);
    ASSERT_TRUE(loaded.has_value()) << loaded.error().text();
    expect_saved_or_untouched(doc, nullptr);
    const auto after = test::list_entries(doc);
    ASSERT_TRUE(after.has_value());
    ASSERT_EQ(after->size(), before->size());
    // Directory order and names must match one for one.
    for (std::size_t i = 0; i < after->size(); ++i) {
        EXPECT_EQ((*after)[i].name, (*before)[i].name);
        // Only names not starting with docProps/ are compared in full; the property parts change
        // with the new title, so for them only the names are compared.
        if ((*after)[i].name.find("docProps/") != 0) {
            EXPECT_EQ((*after)[i], (*before)[i]);
        }
    }
    for (const auto& name : names) {
        EXPECT_EQ(test::entry_content(doc, name), "content of " + name) << name;
    }
    // Nothing was written where a name points.
    EXPECT_EQ(test::names_in(dir.path()), std::set<std::string>{"a"});
    EXPECT_EQ(test::names_in(dir / "a"), std::set<std::string>{"b"});
    // The absolute name is checked at its real path, outside the temporary directory.
    EXPECT_FALSE(std::filesystem::exists("/etc/dovrelle-absolute.txt"));
}

TEST(HostilePackages, DocumentPathsWithSpacesCjkAndBytesThatAreNotUtf8) {
    for (const std::string& name : {std::string("my report final.docx"), std::string("季度 报告.docx"),
                                    std::string("r\xe9sum\xe9 \xff.docx")}) {
        SCOPED_TRACE(name);
        test::TempDir dir;
        // The folder name also has a space and CJK characters, so both the folder and file parts
        // of the path carry them.
        const auto folder = dir / "文件 夹";
        std::filesystem::create_directory(folder);
        const auto doc = folder / name;
        test::docx_package(plain_parts()).write(doc);
        auto loaded = load_document(doc);
        ASSERT_TRUE(loaded.has_value()) << loaded.error().text();
        EXPECT_EQ(loaded->core.title, "Old");
        SaveOptions options;
        options.create_backup = true;
        auto saved = save_document(doc, new_title(), options);
        ASSERT_TRUE(saved.has_value()) << saved.error().text();
        auto reloaded = load_document(doc);
        ASSERT_TRUE(reloaded.has_value());
        EXPECT_EQ(reloaded->core.title, "New");
        const auto present = test::names_in(folder);
        // With create_backup set, the folder holds the document and one backup.
        ASSERT_EQ(present.size(), 2U);
        for (const auto& file : present) {
            if (file == name) {
                continue;
            }
            EXPECT_TRUE(file.ends_with(".docx")) << file;
            // The backup must be another .docx with as many entries as the saved document.
            EXPECT_EQ(test::list_entries(folder / file)->size(), test::list_entries(doc)->size());
        }
    }
}

TEST(HostilePackages, DocumentOpenedThroughASymbolicLink) {
    test::TempDir dir;
    std::filesystem::create_directories(dir / "store");
    std::filesystem::create_directories(dir / "desk");
    const auto real = dir / "store" / "real.docx";
    test::docx_package(plain_parts()).write(real);
    const auto link = dir / "desk" / "shortcut.docx";
    // The link target is relative and resolved from desk, so the save must write through the link
    // rather than replace it.
    std::filesystem::create_symlink("../store/real.docx", link);

    auto saved = save_document(link, new_title(), SaveOptions{});
    ASSERT_TRUE(saved.has_value()) << saved.error().text();
    ASSERT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(std::filesystem::read_symlink(link), "../store/real.docx");
    auto through_link = load_document(link);
    ASSERT_TRUE(through_link.has_value());
    EXPECT_EQ(through_link->core.title, "New");
    // No temporary or backup file is left beside the target, and the link's folder holds only the
    // link.
    EXPECT_EQ(test::names_in(dir / "store"), std::set<std::string>{"real.docx"});
    EXPECT_EQ(test::names_in(dir / "desk"), std::set<std::string>{"shortcut.docx"});
}

// Entries whose local headers and data share bytes with another's: each reads cleanly, so a save
// that copies them all would write the shared block once per entry.
TEST(HostilePackages, EntriesThatShareTheirBytesAreRefused) {
    // Each case gets a fresh pair of real property parts, at indexes 0 and 1.
    const auto base = [] {
        return std::vector<test::RawEntry>{
            test::stored_block_entry("docProps/core.xml", test::core_xml("<dc:title>Old</dc:title>")),
            test::stored_block_entry("docProps/app.xml", test::app_xml("<Pages>1</Pages>")),
        };
    };
    // `entry` with no bytes of its own: its central record points into another entry.
    const auto pointing_into = [](const test::RawEntry& entry, std::string name, std::size_t other,
                                  std::uint32_t skip) {
        test::RawEntry pointer{std::move(name), entry.method, {}, entry.crc, entry.size, 0};
        // The pointer covers the other entry's whole stream; skip counts from that entry's local
        // header, as the nested case's 30 + name length shows.
        pointer.inside = test::InsideEntry{other, skip, static_cast<std::uint32_t>(entry.stream.size())};
        return pointer;
    };
    struct Case {
        const char* what;
        std::string bytes;
        bool refused;
    };
    std::vector<Case> cases;
    {
        // The package the fault was shown with: 1.25 MB that a title edit turned into 3.15 GB.
        auto entries = base();
        const test::RawEntry block =
            test::stored_block_entry("word/media/block.bin", std::string(1 << 20, 'b'));
        entries.push_back(block);
        for (int i = 0; i < 3000; ++i) {
            // Index 2 is the block, after core and app; copying each pointer as its own entry
            // would write 3,000 × 1 MiB, about 3 GiB.
            entries.push_back(pointing_into(block, "word/media/copy" + std::to_string(i) + ".bin", 2, 0));
        }
        cases.push_back({"3,000 entries sharing one 1 MiB block", test::raw_zip(entries), true});
    }
    {
        // A stored entry whose content is a whole second entry, local header and data.
        const test::RawEntry nested =
            test::stored_block_entry("word/media/inner.bin", std::string(4000, 'i'));
        // The nested entry's local header, name and data, 30 + 20 + 4000 = 4,050 bytes, taken from
        // the front of its own package.
        const std::string nested_bytes =
            test::raw_zip({nested}).substr(0, 30 + nested.name.size() + nested.stream.size());
        auto entries = base();
        const std::string outer_name = "word/media/outer.bin";
        entries.push_back(test::RawEntry{outer_name, 0, nested_bytes, test::crc_of(nested_bytes),
                                         static_cast<std::uint32_t>(nested_bytes.size()), 0});
        // The pointer under the nested name skips outer's 30-byte header and 20-byte name, 50
        // bytes, and lands on the nested local header inside outer's data.
        entries.push_back(
            pointing_into(nested, nested.name, 2, static_cast<std::uint32_t>(30 + outer_name.size())));
        cases.push_back({"an entry inside another's data", test::raw_zip(entries), true});
    }
    {
        // The same sharing, with the offset where only a ZIP64 extra field gives it.
        auto entries = base();
        // entries[1] is the app part, so the copy's record points at that part's own local header.
        test::RawEntry copy = pointing_into(entries[1], "docProps/app-copy.xml", 1, 0);
        // The offset appears only in the ZIP64 extra field, so a check that reads just the 32-bit
        // field would miss the sharing.
        copy.offset_in_zip64_extra = true;
        entries.push_back(copy);
        cases.push_back(
            {"an offset in a ZIP64 extra field pointing at another entry", test::raw_zip(entries), true});
    }
    {
        auto entries = base();
        entries.push_back(test::stored_block_entry("word/media/a.bin", std::string(3000, 'a')));
        // A control case that must not be refused: it has a ZIP64 offset and reversed directory
        // order but shares no bytes, so it must load and save.
        entries.back().offset_in_zip64_extra = true;
        entries.push_back(test::stored_block_entry("word/media/b.bin", std::string(3000, 'b')));
        cases.push_back({"disjoint entries, the directory in reverse order, an offset in a ZIP64 field",
                         test::raw_zip(entries, test::DirectoryOrder::Reversed), false});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempDir dir;
        const auto doc = dir / "shared.docx";
        test::write_file(doc, c.bytes);
        auto loaded = load_document(doc);
        if (c.refused) {
            ASSERT_FALSE(loaded.has_value());
            EXPECT_EQ(loaded.error().text(),
                      "ZIP error: overlapping entries: two entries share the same bytes of the file");
        } else {
            ASSERT_TRUE(loaded.has_value()) << loaded.error().text();
            EXPECT_EQ(loaded->core.title, "Old");
        }
        // Under a file size limit, so a save that multiplies the block fails fast instead of
        // filling the disk.
        const int status = test::run_in_child([&] {
            // SIGXFSZ is ignored so that passing the limit makes the write fail with an error
            // instead of killing the child.
            std::signal(SIGXFSZ, SIG_IGN);
            // 64 MiB soft and hard: a save that copies the 1 MiB block 3,000 times reaches it long
            // before it finishes.
            const rlimit cap{64 << 20, 64 << 20};
            if (::setrlimit(RLIMIT_FSIZE, &cap) != 0) {
                // Distinct codes tell which check failed: 20 no limit, 10 control save failed, 11
                // refused save succeeded, 12 wrong message.
                return 20;
            }
            auto saved = save_document(doc, new_title(), SaveOptions{});
            if (!c.refused) {
                return saved ? 0 : 10;
            }
            if (saved) {
                return 11;
            }
            return saved.error().text() ==
                           "ZIP error: overlapping entries: two entries share the same bytes of the file"
                       ? 0
                       : 12;
        });
        EXPECT_EQ(status, 0);
        // Neither outcome may leave a temporary file beside the document.
        EXPECT_EQ(test::names_in(dir.path()), std::set<std::string>{"shared.docx"});
        if (c.refused) {
            // A refused package stays byte for byte as it was written.
            EXPECT_TRUE(test::file_equals(doc, c.bytes));
        } else {
            // The control case's four entries, core, app, a and b, all survive the save and read
            // back.
            EXPECT_EQ(test::list_entries(doc)->size(), 4U);
            EXPECT_TRUE(test::every_entry_reads(doc));
        }
    }
}

// Copies of the end record after the real one: each names the same directory, which is read once
// however many copies there are. An end record among them that names another directory, one
// whose entries share their bytes, still gets that directory checked.
TEST(HostilePackages, RepeatedEndRecordsReadTheirDirectoryOnce) {
    constexpr std::size_t k_end_record_bytes = 22;
    // 2,900 copies × 22 bytes = 63,800 bytes, within the 65,535-byte span a ZIP comment may fill,
    // so a reader scanning back for the end record still reaches them all.
    constexpr std::size_t k_copies = 2900;
    const auto le32_at = [](const std::string& bytes, std::size_t at) {
        std::uint32_t value = 0;
        for (std::size_t i = 0; i < 4; ++i) {
            value |= std::uint32_t{static_cast<unsigned char>(bytes[at + i])} << (8 * i);
        }
        return value;
    };
    const auto set_le32 = [](std::string& bytes, std::size_t at, std::uint32_t value) {
        for (std::size_t i = 0; i < 4; ++i) {
            bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
        }
    };
    // The bytes, then copies of the given end records in turn, about 64 KiB of them.
    const auto with_copies = [](std::string bytes, const std::vector<std::string>& ends) {
        for (std::size_t i = 0; i < k_copies; ++i) {
            bytes += ends[i % ends.size()];
        }
        return bytes;
    };

    std::vector<test::RawEntry> entries{
        test::stored_block_entry("docProps/core.xml", test::core_xml("<dc:title>Old</dc:title>")),
        test::stored_block_entry("docProps/app.xml", test::app_xml("<Pages>1</Pages>")),
    };
    // Each entry has its own copy of "same", so the 5,000 entries share no bytes.
    for (int i = 0; i < 5000; ++i) {
        entries.push_back(test::stored_block_entry("word/media/e" + std::to_string(i), "same"));
    }
    const std::string package = test::raw_zip(entries);
    {
        SCOPED_TRACE("5,000 entries and 2,900 copies of the end record");
        test::TempDir dir;
        const auto doc = dir / "copies.docx";
        // Each copy is the package's own end record, so all of them name the one directory.
        test::write_file(doc, with_copies(package, {package.substr(package.size() - k_end_record_bytes)}));
        auto loaded = load_document(doc);
        ASSERT_TRUE(loaded.has_value()) << loaded.error().text();
        EXPECT_EQ(loaded->core.title, "Old");
        expect_saved_or_untouched(doc, nullptr);
        const auto after = test::list_entries(doc);
        ASSERT_TRUE(after.has_value());
        EXPECT_EQ(after->size(), entries.size());
        EXPECT_TRUE(test::every_entry_reads(doc));
    }
    {
        SCOPED_TRACE("a second directory among the copies whose last entry points at the one before");
        // The same records, the last one's local-header offset moved onto its neighbour's: same
        // sizes and CRCs as libzip read, so this directory describes the package as well.
        const std::string end = package.substr(package.size() - k_end_record_bytes);
        // Bytes 12 and 16 of an end record hold the directory's size and offset.
        const std::uint32_t directory_size = le32_at(end, 12);
        const std::uint32_t directory_offset = le32_at(end, 16);
        std::string directory = package.substr(directory_offset, directory_size);
        // This assumes each central record is the fixed 46 bytes plus its name, with no extra
        // field or comment; counting back from the directory's end finds the last record, then the
        // one before it.
        const std::size_t last_record = directory_size - (46 + entries.back().name.size());
        const std::size_t before_last = last_record - (46 + entries[entries.size() - 2].name.size());
        // Byte 42 of a central record starts the local-header offset; copying the neighbour's
        // value makes the last two entries claim the same local header.
        set_le32(directory, last_record + 42, le32_at(directory, before_last + 42));
        std::string second_end = end;
        // The altered directory is appended right after the package, so it starts at
        // package.size().
        set_le32(second_end, 16, static_cast<std::uint32_t>(package.size()));
        // The copies alternate between the real end record and the one naming the altered
        // directory.
        const std::string bytes = with_copies(package + directory + second_end, {end, second_end});
        test::TempDir dir;
        const auto doc = dir / "second.docx";
        test::write_file(doc, bytes);
        auto loaded = load_document(doc);
        ASSERT_FALSE(loaded.has_value());
        EXPECT_EQ(loaded.error().text(),
                  "ZIP error: overlapping entries: two entries share the same bytes of the file");
        // Only the prefix of the save's message is checked.
        expect_saved_or_untouched(doc, "ZIP error: overlapping entries");
    }
}

// What a path names but is no document: a FIFO blocks an ordinary open until someone writes to
// it, and a device gives bytes without end. Each is refused at once, by the load, the save and the
// backup; a child with an alarm turns a hang into a failure.
TEST(HostilePackages, FifosAndDevicesAreRefusedAtOnce) {
    struct Case {
        const char* what;
        std::function<void(const std::filesystem::path&)> make;
    };
    // The devices are reached through symbolic links, so the refusal must apply to what a link
    // leads to, not to the link itself.
    const std::vector<Case> cases = {
        {"a FIFO", [](const auto& doc) { ASSERT_EQ(::mkfifo(doc.c_str(), 0644), 0); }},
        {"a link to /dev/zero", [](const auto& doc) { std::filesystem::create_symlink("/dev/zero", doc); }},
        {"a link to /dev/null", [](const auto& doc) { std::filesystem::create_symlink("/dev/null", doc); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempDir dir;
        const auto doc = dir / "device.docx";
        c.make(doc);
        const int status = test::run_in_child([&] {
            ::alarm(60);
            auto loaded = load_document(doc);
            if (loaded || loaded.error().text() != "IO error: not a regular file") {
                return 10;
            }
            // The save is tried both without and with a backup, so the backup step must refuse the
            // path as well.
            for (const bool backup : {false, true}) {
                SaveOptions options;
                options.create_backup = backup;
                auto saved = save_document(doc, new_title(), options);
                // Only the end of the save's message is compared, so any prefix the save adds
                // passes.
                if (saved || !saved.error().text().ends_with("not a regular file")) {
                    return 11;
                }
            }
            return 0;
        });
        EXPECT_EQ(status, 0) << "128 + " << SIGALRM << " means the call blocked";
        // No backup or temporary file may be left behind for a refused path.
        EXPECT_EQ(test::names_in(dir.path()), std::set<std::string>{"device.docx"});
    }
}

}  // namespace
}  // namespace dovrelle

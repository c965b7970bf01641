// Hostile packages: each loads or fails with a clear error, and a save either writes the new
// package or fails with the document untouched. Entry names are copied as stored, never used as
// paths.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <set>
#include <string>

#include "core/load.hpp"
#include "core/save.hpp"
#include "reliability/archive_check.hpp"
#include "reliability/raw_zip.hpp"
#include "support/docx_builder.hpp"
#include "support/temp_dir.hpp"

namespace dovrelle {
namespace {

using test::DocxParts;

DocxParts plain_parts() {
    return DocxParts{test::core_xml("<dc:title>Old</dc:title>"), test::app_xml("<Company>Acme</Company>"),
                     std::nullopt};
}

MetadataUpdate new_title() {
    MetadataUpdate update;
    update.core.emplace().title = "New";
    return update;
}

std::set<std::string> names_in(const std::filesystem::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

// Saves and checks the one promise every hostile package gets: new package or untouched document.
void expect_saved_or_untouched(const std::filesystem::path& doc, const char* expected_prefix) {
    const std::string original = test::read_file(doc);
    auto saved = save_document(doc, new_title(), SaveOptions{});
    EXPECT_EQ(names_in(doc.parent_path()), std::set<std::string>{doc.filename().string()});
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
    for (int i = 0; i < 70000; ++i)
        entries.push_back(
            test::stored_block_entry("word/media/e" + std::to_string(i), "entry " + std::to_string(i)));
    test::write_file(doc, test::raw_zip(entries));
    const auto started = std::chrono::steady_clock::now();
    auto loaded = load_document(doc);
    ASSERT_TRUE(loaded.has_value()) << loaded.error().text();
    EXPECT_EQ(loaded->core.title, "Old");
    const auto loaded_at = std::chrono::steady_clock::now();
    const auto before = test::list_entries(doc);
    ASSERT_TRUE(before.has_value());
    ASSERT_EQ(before->size(), 70002U);
    const auto listed_at = std::chrono::steady_clock::now();
    expect_saved_or_untouched(doc, nullptr);
    const auto saved_at = std::chrono::steady_clock::now();
    const auto after = test::list_entries(doc);
    ASSERT_TRUE(after.has_value());
    ASSERT_EQ(after->size(), before->size());
    EXPECT_EQ(after->back(), before->back());
    const auto ms = [](auto d) { return std::chrono::duration<double, std::milli>(d).count(); };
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
    for (std::size_t cut :
         {good.size() - 1, good.size() - 22, good.size() / 2, std::size_t{100}, std::size_t{4}})
        cases.push_back({"truncated", good.substr(0, cut), "ZIP error: ", "ZIP error: "});
    {
        // The end record's directory offset pointed far past the end of the file.
        std::string outside = good;
        const std::size_t end_record = outside.rfind(std::string("PK\x05\x06", 4));
        const std::uint32_t offset = 0x7FFFFFF0U;
        for (int i = 0; i < 4; ++i)
            outside[end_record + 16 + i] = static_cast<char>((offset >> (8 * i)) & 0xFF);
        cases.push_back({"central directory outside the file", outside, "ZIP error: ", "ZIP error: "});
    }
    cases.push_back({"duplicate entry names",
                     test::docx_package(plain_parts()).add("word/document.xml", "<again/>").build(), nullptr,
                     "ZIP error: "});
    {
        test::ZipEntrySpec secret;
        secret.name = "word/media/secret.bin";
        secret.content = "hidden";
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
    const auto inner = dir / "a" / "b";
    std::filesystem::create_directories(inner);
    auto builder = test::docx_package(plain_parts());
    for (const auto& name : names) builder.add(name, "content of " + name);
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
    for (std::size_t i = 0; i < after->size(); ++i) {
        EXPECT_EQ((*after)[i].name, (*before)[i].name);
        if ((*after)[i].name.find("docProps/") != 0) {
            EXPECT_EQ((*after)[i], (*before)[i]);
        }
    }
    for (const auto& name : names) EXPECT_EQ(test::entry_content(doc, name), "content of " + name) << name;
    // Nothing was written where a name points.
    EXPECT_EQ(names_in(dir.path()), std::set<std::string>{"a"});
    EXPECT_EQ(names_in(dir / "a"), std::set<std::string>{"b"});
    EXPECT_FALSE(std::filesystem::exists("/etc/dovrelle-absolute.txt"));
}

TEST(HostilePackages, DocumentPathsWithSpacesCjkAndBytesThatAreNotUtf8) {
    for (const std::string& name : {std::string("my report final.docx"), std::string("季度 报告.docx"),
                                    std::string("r\xe9sum\xe9 \xff.docx")}) {
        SCOPED_TRACE(name);
        test::TempDir dir;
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
        const auto present = names_in(folder);
        ASSERT_EQ(present.size(), 2U);
        for (const auto& file : present) {
            if (file == name) continue;
            EXPECT_TRUE(file.ends_with(".docx")) << file;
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
    std::filesystem::create_symlink("../store/real.docx", link);

    auto saved = save_document(link, new_title(), SaveOptions{});
    ASSERT_TRUE(saved.has_value()) << saved.error().text();
    ASSERT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(std::filesystem::read_symlink(link), "../store/real.docx");
    auto through_link = load_document(link);
    ASSERT_TRUE(through_link.has_value());
    EXPECT_EQ(through_link->core.title, "New");
    EXPECT_EQ(names_in(dir / "store"), std::set<std::string>{"real.docx"});
    EXPECT_EQ(names_in(dir / "desk"), std::set<std::string>{"shortcut.docx"});
}

}  // namespace
}  // namespace dovrelle

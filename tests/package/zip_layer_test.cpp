// The ZIP access layer: opening, exact-name lookup and whole-entry reads for every method.
#include <gtest/gtest.h>

#include <string>

#include "parser_impl/entry_reader.hpp"
#include "parser_impl/zip_archive.hpp"
#include "support/temp_dir.hpp"
#include "support/zip_builder.hpp"

namespace dovrelle {
namespace {

using test::ZipBuilder;
using test::ZipEntrySpec;
using test::ZipMethod;

// Text that compresses well but is long enough to span several read chunks.
std::string long_text() {
    std::string text;
    for (int i = 0; i < 5000; ++i) {
        text += "line " + std::to_string(i) + " of the body\n";
    }
    return text;
}

ZipArchive open_ok(const std::filesystem::path& path) {
    auto archive = ZipArchive::open(path);
    EXPECT_TRUE(archive.has_value()) << (archive ? "" : archive.error().text());
    return std::move(*archive);
}

TEST(ZipArchiveOpen, FailuresNameTheirKind) {
    test::TempDir dir;
    test::write_file(dir / "plain.docx", "this is not an archive");
    test::write_file(dir / "empty.docx", "");
    std::filesystem::create_directory(dir / "folder.docx");
    const std::string archive = ZipBuilder().add("a.txt", "abc").build();
    test::write_file(dir / "truncated.docx", archive.substr(0, archive.size() - 10));

    struct Case {
        const char* file;
        DocxErrorKind kind;
        const char* prefix;
    };
    for (const Case& c : {Case{"missing.docx", DocxErrorKind::Io, "IO error: No such file"},
                          Case{"plain.docx", DocxErrorKind::Zip, "ZIP error: "},
                          Case{"empty.docx", DocxErrorKind::Zip, "ZIP error: "},
                          Case{"folder.docx", DocxErrorKind::Io, "IO error: "},
                          Case{"truncated.docx", DocxErrorKind::Zip, "ZIP error: "}}) {
        auto opened = ZipArchive::open(dir / c.file);
        ASSERT_FALSE(opened.has_value()) << c.file;
        EXPECT_EQ(opened.error().kind(), c.kind) << c.file;
        EXPECT_TRUE(opened.error().text().starts_with(c.prefix)) << c.file << ": " << opened.error().text();
    }
}

class EveryMethod : public ::testing::TestWithParam<ZipMethod> {};

TEST_P(EveryMethod, WholeEntryReadsBackDecompressed) {
    test::TempDir dir;
    const std::string body = long_text();
    ZipBuilder()
        .add("first.txt", "short", GetParam())
        .add("word/body.txt", body, GetParam())
        .write(dir / "a.zip");
    ZipArchive archive = open_ok(dir / "a.zip");
    auto index = archive.locate("word/body.txt");
    ASSERT_TRUE(index.has_value() && index->has_value());
    EXPECT_EQ(archive.info(**index)->method, static_cast<std::uint16_t>(GetParam()));
    auto content = read_whole_entry(archive, **index, 1 << 20);
    ASSERT_TRUE(content.has_value()) << content.error().text();
    EXPECT_EQ(*content, body);
}

TEST_P(EveryMethod, DamageIsAReadFailure) {
    test::TempDir dir;
    ZipEntrySpec bad_crc;
    bad_crc.name = "crc.txt";
    bad_crc.content = long_text();
    bad_crc.method = GetParam();
    bad_crc.bad_crc = true;
    ZipBuilder().add(bad_crc).write(dir / "a.zip");
    ZipArchive archive = open_ok(dir / "a.zip");
    auto content = read_whole_entry(archive, 0, 1 << 20);
    ASSERT_FALSE(content.has_value());
    EXPECT_EQ(content.error().kind(), DocxErrorKind::Io);
}

TEST_P(EveryMethod, SizeLimitHoldsEvenAgainstAForgedDeclaredSize) {
    test::TempDir dir;
    ZipEntrySpec forged;
    forged.name = "bomb.txt";
    forged.content = std::string(200000, 'x');
    forged.method = GetParam();
    forged.declared_size = 10;  // the directory claims a tiny entry
    ZipBuilder().add(forged).add("big.txt", std::string(200000, 'y'), GetParam()).write(dir / "a.zip");
    ZipArchive archive = open_ok(dir / "a.zip");
    for (std::uint64_t index : {0U, 1U}) {
        auto content = read_whole_entry(archive, index, 1000);
        ASSERT_FALSE(content.has_value()) << index;
        EXPECT_EQ(content.error().kind(), DocxErrorKind::Io);
    }
}

INSTANTIATE_TEST_SUITE_P(Methods, EveryMethod,
                         ::testing::Values(ZipMethod::Stored, ZipMethod::Deflate, ZipMethod::Bzip2,
                                           ZipMethod::Zstd),
                         [](const auto& info) {
                             switch (info.param) {
                                 case ZipMethod::Stored:
                                     return std::string("Stored");
                                 case ZipMethod::Deflate:
                                     return std::string("Deflate");
                                 case ZipMethod::Bzip2:
                                     return std::string("Bzip2");
                                 case ZipMethod::Zstd:
                                     return std::string("Zstd");
                             }
                             return std::string("Other");
                         });

TEST(ZipArchiveLocate, NamesMatchExactlyAndTheFirstDuplicateWins) {
    test::TempDir dir;
    ZipBuilder()
        .add("docProps/Core.xml", "capital")
        .add("docProps/core.xml", "first")
        .add("docProps/core.xml", "second")
        .write(dir / "a.zip");
    ZipArchive archive = open_ok(dir / "a.zip");
    auto exact = archive.locate("docProps/core.xml");
    ASSERT_TRUE(exact.has_value() && exact->has_value());
    EXPECT_EQ(*read_whole_entry(archive, **exact, 100), "first");
    for (const char* absent : {"docprops/core.xml", "DOCPROPS/CORE.XML", "core.xml", "docProps/core.xml "}) {
        auto found = archive.locate(absent);
        ASSERT_TRUE(found.has_value()) << absent;
        EXPECT_FALSE(found->has_value()) << absent;
    }
}

TEST(ZipArchiveEntries, EncryptedEntryCannotBeOpened) {
    test::TempDir dir;
    ZipEntrySpec encrypted;
    encrypted.name = "secret.txt";
    encrypted.content = "hidden";
    encrypted.encrypted_flag = true;
    ZipBuilder().add(encrypted).write(dir / "a.zip");
    ZipArchive archive = open_ok(dir / "a.zip");
    auto reader = EntryReader::open(archive, 0);
    ASSERT_FALSE(reader.has_value());
    EXPECT_EQ(reader.error().kind(), DocxErrorKind::Zip);
}

TEST(ZipArchiveEntries, TruncatedZstandardFrameIsAReadFailure) {
    test::TempDir dir;
    // A frame cut short in the middle, declared as if whole.
    const std::string body = long_text();
    std::string archive = ZipBuilder().add("z.txt", body, ZipMethod::Zstd).build();
    const std::string stream = test::compress_stream(body, ZipMethod::Zstd);
    const std::size_t at = archive.find(stream);
    ASSERT_NE(at, std::string::npos);
    for (std::size_t i = at + stream.size() / 2; i < at + stream.size(); ++i) {
        archive[i] = 0;
    }
    test::write_file(dir / "a.zip", archive);
    ZipArchive opened = open_ok(dir / "a.zip");
    auto content = read_whole_entry(opened, 0, 1 << 20);
    ASSERT_FALSE(content.has_value());
    EXPECT_EQ(content.error().kind(), DocxErrorKind::Io);
}

}  // namespace
}  // namespace dovrelle

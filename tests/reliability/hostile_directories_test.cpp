// Central directories that claim more than the file holds: the load, the file's identity and a
// save onto such a file each cost no more than a few passes over the file, however many records
// repeat or overlap, and the identity still tells files apart as it does for any package.
#include "reliability/hostile_directories.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <set>
#include <string>

#include "core/load.hpp"
#include "core/save.hpp"
#include "core/unique_fd.hpp"
#include "parser_impl/file_fingerprint.hpp"
#include "reliability/archive_check.hpp"
#include "support/docx_builder.hpp"
#include "support/temp_dir.hpp"
#include "support/zip_builder.hpp"

namespace dovrelle {
namespace {

// What a fingerprint may cost beyond one pass over the file's directory (read twice at most where
// its records straddle the window's reads): the tail where end records are looked for, and the
// first bytes of the three property parts, each the first record of its name.
constexpr std::uint64_t k_read_passes = 2;
constexpr std::uint64_t k_hash_passes = 1;
constexpr std::uint64_t k_pieces_allowance = std::uint64_t{512} << 10;

FingerprintCost cost_of_fingerprint(const std::filesystem::path& path) {
    const UniqueFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    struct stat st {};
    EXPECT_TRUE(fd.valid() && ::fstat(fd.get(), &st) == 0);
    FingerprintCost cost;
    EXPECT_TRUE(fingerprint_file(fd.get(), st, &cost).has_value());
    return cost;
}

MetadataUpdate new_title() {
    MetadataUpdate update;
    update.core.emplace().title = "New";
    return update;
}

TEST(HostileDirectories, CostAFewPassesOverTheFileAndAreToldApartAsAnyPackage) {
    // 2,000 records over 1 MiB: believed record by record, a fingerprint of the stairs would hash
    // 2,000 × 1 MiB.
    constexpr std::size_t k_blob_bytes = std::size_t{1} << 20;
    for (const test::HostileDirectory& shape : test::hostile_directories(k_blob_bytes, 2000)) {
        SCOPED_TRACE(shape.what);
        test::TempDir dir;
        const auto doc = dir / "hostile.docx";
        test::write_file(doc, shape.bytes);
        const std::uint64_t size = shape.bytes.size();

        auto loaded = load_document(doc);
        switch (shape.load) {
            case test::LoadOutcome::Loads:
                ASSERT_TRUE(loaded.has_value()) << loaded.error().text();
                EXPECT_EQ(loaded->core.title, "Old");
                break;
            case test::LoadOutcome::Overlapping:
                ASSERT_FALSE(loaded.has_value());
                EXPECT_EQ(loaded.error().text(),
                          "ZIP error: overlapping entries: two entries share the same bytes of the file");
                break;
            case test::LoadOutcome::SeveralDirectories:
                ASSERT_FALSE(loaded.has_value());
                EXPECT_EQ(loaded.error().text(),
                          "ZIP error: more than one central directory at the end of the archive");
                break;
        }

        const FingerprintCost cost = cost_of_fingerprint(doc);
        EXPECT_LE(cost.bytes_read, k_read_passes * size + k_pieces_allowance);
        EXPECT_LE(cost.bytes_hashed, k_hash_passes * size + k_pieces_allowance);

        // Stable, the file's size, and the same for an identical copy; one byte changed in the
        // first property part, or in the end records where no directory is placed, and it differs.
        const auto identity = identify_file(doc);
        ASSERT_TRUE(identity.has_value());
        EXPECT_EQ(identity->fingerprint.size, size);
        EXPECT_EQ(identify_file(doc), identity);
        const auto copy = dir / "copy.docx";
        test::write_file(copy, shape.bytes);
        EXPECT_EQ(identify_file(copy)->fingerprint, identity->fingerprint);
        std::string changed = shape.bytes;
        changed[shape.telling_byte] ^= 0x01;
        test::write_file(copy, changed);
        EXPECT_NE(identify_file(copy)->fingerprint, identity->fingerprint);

        // Renamed over a document loaded before: the save finds another file under the name and
        // leaves it as it is.
        const auto loaded_doc = dir / "loaded.docx";
        test::docx_package(
            test::DocxParts{test::core_xml("<dc:title>Loaded</dc:title>"), test::app_xml(""), std::nullopt})
            .write(loaded_doc);
        SaveOptions options;
        options.create_backup = true;
        options.loaded_file = identify_file(loaded_doc);
        std::filesystem::rename(doc, loaded_doc);
        auto saved = save_document(loaded_doc, new_title(), options);
        ASSERT_FALSE(saved.has_value());
        EXPECT_EQ(saved.error().text(), "IO error: the document was replaced since it was loaded");
        EXPECT_TRUE(test::file_equals(loaded_doc, shape.bytes));
        EXPECT_EQ(test::names_in(dir.path()), (std::set<std::string>{"copy.docx", "loaded.docx"}));
    }
}

}  // namespace
}  // namespace dovrelle

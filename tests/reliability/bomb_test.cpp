// Decompression bombs: a few megabytes that inflate to hundreds of megabytes or more, in each
// property part and in a media entry. A load keeps its memory bounded and skips what it cannot
// hold; a save streams a media bomb through without holding it.
#include <gtest/gtest.h>
#include <zstd.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/load.hpp"
#include "core/save.hpp"
#include "reliability/archive_check.hpp"
#include "reliability/child_process.hpp"
#include "reliability/raw_zip.hpp"
#include "support/docx_builder.hpp"
#include "support/temp_dir.hpp"

namespace dovrelle {
namespace {

using test::RawEntry;

constexpr std::uint64_t k_mi_b = 1024 * 1024;
// What a load or a save may use beyond the test's own memory, as the tracker asks.
constexpr std::uint64_t k_memory_bound = 100 * k_mi_b;
// Far above a second, so a slow sanitized build never fails it, yet a loop over a gigabyte would.
constexpr double k_cpu_bound = 20.0;

const std::string k_mark = "@@";

std::vector<RawEntry> base_entries(const char* skip) {
    const std::vector<std::pair<std::string, std::string>> parts = {
        {"[Content_Types].xml", "<Types/>"},
        {"word/document.xml", "<w:document/>"},
        {"docProps/core.xml", test::core_xml("<dc:title>Plain</dc:title>")},
        {"docProps/app.xml", test::app_xml("<Company>Acme</Company>")},
        {"docProps/custom.xml", test::custom_xml(test::custom_property(2, "Client", "lpwstr", "Li"))},
    };
    std::vector<RawEntry> entries;
    for (const auto& [name, text] : parts) {
        if (name != skip) {
            entries.push_back(test::stored_block_entry(name, text));
        }
    }
    return entries;
}

// `count` bytes of 'a' where the part's text puts k_mark; the declared size is true unless forged.
RawEntry part_bomb(const std::string& name, const std::string& part, std::uint64_t count,
                   std::optional<std::uint32_t> forged_size) {
    const auto at = part.find(k_mark);
    const std::string prefix = part.substr(0, at);
    const std::string suffix = part.substr(at + k_mark.size());
    RawEntry entry{name, 8, test::deflate_repeated(prefix, 'a', count, suffix), 0, 0, 0};
    const std::uint64_t total = prefix.size() + count + suffix.size();
    entry.size =
        forged_size.value_or(static_cast<std::uint32_t>(std::min<std::uint64_t>(total, 0xFFFFFFFFU)));
    entry.crc = test::crc_of_repeated(prefix, 'a', count, suffix);
    return entry;
}

struct PartCase {
    const char* part;
    std::string text;  // holds k_mark where the bomb goes
};

std::vector<PartCase> part_cases() {
    return {
        {"docProps/core.xml", test::core_xml("<dc:title>" + k_mark + "</dc:title>")},
        {"docProps/app.xml", test::app_xml("<Company>" + k_mark + "</Company>")},
        {"docProps/custom.xml", test::custom_xml(test::custom_property(2, "Client", "lpwstr", k_mark))},
    };
}

struct BombSize {
    const char* what;
    std::uint64_t count;
    std::optional<std::uint32_t> forged_size;
};

TEST(DecompressionBomb, EachPropertyPartLoadsWithinBoundedMemory) {
    const std::vector<BombSize> sizes = {
        {"1 GiB declared as it is", 1024 * k_mi_b, std::nullopt},
        {"1 GiB declared as 1 KiB", 1024 * k_mi_b, 1024},
        {"15 MiB, just under the part ceiling", 15 * k_mi_b, std::nullopt},
    };
    for (const PartCase& part : part_cases()) {
        for (const BombSize& size : sizes) {
            SCOPED_TRACE(std::string(part.part) + ", " + size.what);
            test::TempDir dir;
            auto entries = base_entries(part.part);
            entries.push_back(part_bomb(part.part, part.text, size.count, size.forged_size));
            const auto doc = dir / "bomb.docx";
            test::write_file(doc, test::raw_zip(entries));
            ASSERT_LT(std::filesystem::file_size(doc), 40 * k_mi_b);

            const auto report = test::measure_in_child([&] {
                auto loaded = load_document(doc);
                if (!loaded) {
                    return 10;
                }
                // The parts beside the bomb are read as usual.
                const bool others =
                    (std::string(part.part) == "docProps/core.xml" || loaded->core.title == "Plain") &&
                    (std::string(part.part) == "docProps/app.xml" || loaded->app.company == "Acme") &&
                    (std::string(part.part) == "docProps/custom.xml" || loaded->custom.contains("Client"));
                return others ? 0 : 11;
            });
            EXPECT_EQ(report.status, 0);
            EXPECT_LT(report.peak_bytes, k_memory_bound) << test::peak_measure_kind() << " peak";
            EXPECT_LT(report.cpu_seconds, k_cpu_bound);
            std::printf("[ figures  ] %s, %s: peak %s %.1f MiB, %.2f s CPU\n", part.part, size.what,
                        test::peak_measure_kind(), static_cast<double>(report.peak_bytes) / k_mi_b,
                        report.cpu_seconds);
        }
    }
}

// A Zstandard frame of `count` zero bytes, compressed a megabyte at a time.
std::string zstd_zeros(std::uint64_t count) {
    std::string out;
    ZSTD_CCtx* ctx = ZSTD_createCCtx();
    const std::string chunk(k_mi_b, '\0');
    std::string buffer(ZSTD_CStreamOutSize(), '\0');
    for (std::uint64_t left = count;;) {
        const std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(left, chunk.size()));
        left -= n;
        ZSTD_inBuffer in{chunk.data(), n, 0};
        const auto mode = left == 0 ? ZSTD_e_end : ZSTD_e_continue;
        for (bool done = false; !done;) {
            ZSTD_outBuffer dst{buffer.data(), buffer.size(), 0};
            const std::size_t rest = ZSTD_compressStream2(ctx, &dst, &in, mode);
            out.append(buffer, 0, dst.pos);
            done = mode == ZSTD_e_end ? rest == 0 : in.pos == in.size;
        }
        if (left == 0) {
            break;
        }
    }
    ZSTD_freeCCtx(ctx);
    return out;
}

TEST(DecompressionBomb, MediaEntryIsNeverHeldWhole) {
    struct MediaCase {
        const char* what;
        RawEntry entry;
    };
    constexpr std::uint64_t k_deflated = 1024 * k_mi_b;  // copied compressed, never inflated
    constexpr std::uint64_t k_zstd = 128 * k_mi_b;       // decoded and deflated again on save
    std::vector<MediaCase> cases;
    cases.push_back({"Deflate, 1 GiB",
                     RawEntry{"word/media/bomb.bin", 8, test::deflate_repeated("", '\0', k_deflated, ""),
                              test::crc_of_repeated("", '\0', k_deflated, ""),
                              static_cast<std::uint32_t>(k_deflated), 0}});
    cases.push_back({"Zstandard, 128 MiB", RawEntry{"word/media/bomb.bin", 93, zstd_zeros(k_zstd),
                                                    test::crc_of_repeated("", '\0', k_zstd, ""),
                                                    static_cast<std::uint32_t>(k_zstd), 0}});
    for (const MediaCase& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempDir dir;
        auto entries = base_entries("");
        entries.push_back(c.entry);
        const auto doc = dir / "media.docx";
        test::write_file(doc, test::raw_zip(entries));

        const auto load = test::measure_in_child([&] {
            auto loaded = load_document(doc);
            return loaded && loaded->core.title == "Plain" ? 0 : 10;
        });
        EXPECT_EQ(load.status, 0);
        EXPECT_LT(load.peak_bytes, k_memory_bound);

        const auto save = test::measure_in_child([&] {
            MetadataUpdate update;
            update.core.emplace().title = "Saved";
            return save_document(doc, update, SaveOptions{}) ? 0 : 10;
        });
        EXPECT_EQ(save.status, 0);
        EXPECT_LT(save.peak_bytes, k_memory_bound) << "the save must stream the entry";
        std::printf("[ figures  ] media %s: load peak %.1f MiB, save peak %.1f MiB (%s), save %.2f s CPU\n",
                    c.what, static_cast<double>(load.peak_bytes) / k_mi_b,
                    static_cast<double>(save.peak_bytes) / k_mi_b, test::peak_measure_kind(),
                    save.cpu_seconds);

        auto listed = test::list_entries(doc);
        ASSERT_TRUE(listed.has_value());
        ASSERT_EQ(listed->size(), entries.size());
        EXPECT_EQ(listed->back().size, c.entry.size);
        EXPECT_EQ(listed->back().crc, c.entry.crc);
        auto reloaded = load_document(doc);
        ASSERT_TRUE(reloaded.has_value());
        EXPECT_EQ(reloaded->core.title, "Saved");
    }
}

// 5.5 million unclosed elements (16.5 MB of "<a>", under the part ceiling) deflate to a package
// of about 16 KB; a reader that keeps every open element takes 147 MiB for them.
TEST(DecompressionBomb, DeeplyNestedPartLoadsAndSavesWithinBoundedMemory) {
    std::string nested = "<dc:title>Deep</dc:title>";
    nested.reserve(5'500'000 * 3 + nested.size());
    for (int i = 0; i < 5'500'000; ++i) {
        nested += "<a>";
    }
    test::TempDir dir;
    const auto doc = dir / "nested.docx";
    test::docx_package(
        test::DocxParts{test::core_xml(nested), test::app_xml("<Company>Acme</Company>"), std::nullopt})
        .write(doc);
    ASSERT_LT(std::filesystem::file_size(doc), 64 * 1024U);
    const std::string original = test::read_file(doc);

    const auto load = test::measure_in_child([&] {
        auto loaded = load_document(doc);
        if (!loaded || loaded->app.company != "Acme" || loaded->warnings.size() != 1) {
            return 10;
        }
        return loaded->warnings[0].starts_with(
                   "Failed to parse core.xml: XML parsing error: elements nested deeper than 256 levels")
                   ? 0
                   : 11;
    });
    EXPECT_EQ(load.status, 0);
    EXPECT_LT(load.peak_bytes, k_memory_bound) << test::peak_measure_kind() << " peak";

    const auto save = test::measure_in_child([&] {
        MetadataUpdate update;
        update.core.emplace().title = "Saved";
        auto saved = save_document(doc, update, SaveOptions{});
        // Whether a core part that cannot be read through is kept as read or refused, the package
        // stays whole.
        if (saved) {
            return test::every_entry_reads(doc) ? 0 : 10;
        }
        return test::file_equals(doc, original) ? 0 : 11;
    });
    EXPECT_EQ(save.status, 0);
    EXPECT_LT(save.peak_bytes, k_memory_bound) << test::peak_measure_kind() << " peak";
    std::printf("[ figures  ] 5.5 million nested elements: load peak %.1f MiB, save peak %.1f MiB (%s)\n",
                static_cast<double>(load.peak_bytes) / k_mi_b, static_cast<double>(save.peak_bytes) / k_mi_b,
                test::peak_measure_kind());
}

}  // namespace
}  // namespace dovrelle

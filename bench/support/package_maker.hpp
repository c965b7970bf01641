// The packages the benchmarks measure, written straight as ZIP files so that generating 300 MB
// costs little more than writing it: every entry is Deflate, media as stored Deflate blocks of
// random (incompressible) bytes, XML parts really compressed.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

namespace dovrelle::bench {

// The shape of one generated package.
struct PackageShape {
    std::string label;              // short name shown in the results ("300MB")
    std::size_t media_entries = 0;  // number of word/media/imageN.jpeg entries
    std::size_t media_bytes = 0;    // uncompressed size of each media entry
    std::size_t custom_properties = 0;
    // Namespace prefixes declared on the custom part's root; the properties' values use the one in
    // the middle of the list.
    std::size_t custom_prefixes = 0;
    // Copies of the end record written after the archive's own.
    std::size_t end_record_copies = 0;
    // Central records named docProps/core.xml that point at the last media entry's bytes.
    std::size_t core_part_repeats = 0;
};

// The four packages of the measurements: 100 KB with 20 custom properties, 50 MB and 300 MB of
// 100 media entries, 10 MB of 5,000 small entries.
[[nodiscard]] const PackageShape& small_package();
[[nodiscard]] const PackageShape& medium_package();
[[nodiscard]] const PackageShape& large_package();
[[nodiscard]] const PackageShape& many_entries_package();

// 17 MB of one 16 MiB media entry, and the same package whose directory names that entry's bytes
// docProps/core.xml 4,000 times more: a hostile directory beside a benign one of the same size.
[[nodiscard]] const PackageShape& one_large_entry_package();
[[nodiscard]] const PackageShape& repeated_core_records_package();

// Writes a .docx package of this shape (content types, relationships, document, the three
// property parts, the media every image relationship points to); false with `error` set on
// any I/O failure.
[[nodiscard]] bool write_package(const std::filesystem::path& path, const PackageShape& shape,
                                 std::string& error);

}  // namespace dovrelle::bench

#include "parser_impl/entry_overlap.hpp"

#include <algorithm>
#include <limits>
#include <string_view>

#include "parser_impl/central_directory.hpp"
#include "parser_impl/file_window.hpp"
#include "parser_impl/sorted_local_headers.hpp"

namespace dovrelle {

namespace {

std::uint64_t saturating_add(std::uint64_t a, std::uint64_t b) {
    return b > std::numeric_limits<std::uint64_t>::max() - a ? std::numeric_limits<std::uint64_t>::max()
                                                             : a + b;
}

// Where the entry's bytes end: its local header, name and extra field as that header sizes them,
// then its compressed data. A header that is not there (libzip cannot open that entry) counts
// with no name and no extra field.
std::uint64_t end_of_entry(SortedLocalHeaders& headers, const EntryPlacement& placement, std::size_t i) {
    const std::uint64_t header = headers.length(i).value_or(k_local_header_bytes);
    return saturating_add(saturating_add(placement.header_offset, header), placement.compressed_size);
}

}  // namespace

DocxResult<void> check_entries_disjoint(const ZipArchive& archive) {
    auto placements = read_entry_placements(archive);
    if (!placements) {
        return std::unexpected(std::move(placements.error()));
    }
    // In file order, so the local headers are read front to back.
    std::sort(placements->begin(), placements->end(), [](const EntryPlacement& a, const EntryPlacement& b) {
        return a.header_offset < b.header_offset;
    });
    FileWindow file(archive.fd(), archive.shown_size());
    SortedLocalHeaders headers(file, *placements);
    std::uint64_t covered_to = 0;
    for (std::size_t i = 0; i < placements->size(); ++i) {
        if ((*placements)[i].header_offset < covered_to) {
            return std::unexpected(
                DocxError::zip("overlapping entries: two entries share the same bytes of the file"));
        }
        covered_to = std::max(covered_to, end_of_entry(headers, (*placements)[i], i));
    }
    if (file.error()) {
        return std::unexpected(DocxError::io(file.error()));
    }
    return {};
}

}  // namespace dovrelle

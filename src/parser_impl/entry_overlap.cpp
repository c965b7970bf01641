#include "parser_impl/entry_overlap.hpp"

#include <algorithm>
#include <limits>
#include <string_view>

#include "parser_impl/central_directory.hpp"
#include "parser_impl/file_window.hpp"

namespace dovrelle {

namespace {

constexpr std::uint64_t k_headers_read_ahead = std::uint64_t{64} << 10;

std::uint64_t saturating_add(std::uint64_t a, std::uint64_t b) {
    return b > std::numeric_limits<std::uint64_t>::max() - a ? std::numeric_limits<std::uint64_t>::max()
                                                             : a + b;
}

// Where the entry's bytes end: its local header, name and extra field as that header sizes them,
// then its compressed data. A header that is not there (libzip cannot open that entry) counts
// with no name and no extra field. `read_ahead` bytes from the header on come in the same read.
std::uint64_t end_of_entry(FileWindow& file, const EntryPlacement& placement, std::size_t read_ahead) {
    const std::uint64_t header =
        local_header_length(file, placement, read_ahead).value_or(k_local_header_bytes);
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
    std::uint64_t covered_to = 0;
    std::size_t last_in_reach = 0;
    for (std::size_t i = 0; i < placements->size(); ++i) {
        const std::uint64_t at = (*placements)[i].header_offset;
        if (at < covered_to) {
            return std::unexpected(
                DocxError::zip("overlapping entries: two entries share the same bytes of the file"));
        }
        // The headers of small entries lie close together: one read takes all those that start
        // within reach of this one; a header far from the next is read alone.
        last_in_reach = std::max(last_in_reach, i);
        while (last_in_reach + 1 < placements->size() &&
               (*placements)[last_in_reach + 1].header_offset - at + k_local_header_bytes <=
                   k_headers_read_ahead) {
            ++last_in_reach;
        }
        const auto read_ahead =
            static_cast<std::size_t>((*placements)[last_in_reach].header_offset - at + k_local_header_bytes);
        covered_to = std::max(covered_to, end_of_entry(file, (*placements)[i], read_ahead));
    }
    if (file.error()) {
        return std::unexpected(DocxError::io(file.error()));
    }
    return {};
}

}  // namespace dovrelle

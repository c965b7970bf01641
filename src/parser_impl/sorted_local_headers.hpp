// Reading the local headers of many entries in file order: the headers of small entries lie close
// together, and one read takes all those within reach of each other instead of one read each.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "parser_impl/central_directory.hpp"
#include "parser_impl/file_window.hpp"

namespace dovrelle {

class SortedLocalHeaders {
public:
    // `placements` sorted by header offset; both borrowed for the reader's life.
    SortedLocalHeaders(FileWindow& file, std::span<const EntryPlacement> placements)
        : file_(file), placements_(placements) {}

    // The length of the local header of placements[i], as local_header_length gives it; `i`
    // may only grow from one call to the next.
    [[nodiscard]] std::optional<std::uint64_t> length(std::size_t i);

private:
    FileWindow& file_;
    std::span<const EntryPlacement> placements_;
    std::size_t last_in_reach_ = 0;
};

}  // namespace dovrelle

#include "parser_impl/sorted_local_headers.hpp"

#include <algorithm>

namespace dovrelle {

namespace {

constexpr std::uint64_t k_headers_read_ahead = std::uint64_t{64} << 10;

}  // namespace

std::optional<std::uint64_t> SortedLocalHeaders::length(std::size_t i) {
    // One read takes every header that starts within reach of this one; a header far from the
    // next is read alone. Headers at one offset, however many, are one read.
    const std::uint64_t at = placements_[i].header_offset;
    last_in_reach_ = std::max(last_in_reach_, i);
    while (last_in_reach_ + 1 < placements_.size() &&
           placements_[last_in_reach_ + 1].header_offset - at + k_local_header_bytes <=
               k_headers_read_ahead) {
        ++last_in_reach_;
    }
    const auto read_ahead =
        static_cast<std::size_t>(placements_[last_in_reach_].header_offset - at + k_local_header_bytes);
    return local_header_length(file_, placements_[i], read_ahead);
}

}  // namespace dovrelle

// Levenshtein edit distance over Unicode scalar values.
#pragma once

#include <cstddef>
#include <span>

namespace dovrelle {

// Insertions, deletions and substitutions, each costing 1, that turn `a` into `b`.
[[nodiscard]] std::size_t edit_distance(std::span<const char32_t> a, std::span<const char32_t> b);

// edit_distance(a, b) <= limit, in O(limit x length) time instead of O(length x length).
[[nodiscard]] bool edit_distance_at_most(std::span<const char32_t> a, std::span<const char32_t> b,
                                         std::size_t limit);

}  // namespace dovrelle

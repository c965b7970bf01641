#include "compare/similarity/edit_distance.hpp"

#include <algorithm>
#include <numeric>
#include <vector>

namespace dovrelle {

namespace {

// The longer text drives the rows, so one row spans the shorter one.
struct Ordered {
    std::span<const char32_t> outer;
    std::span<const char32_t> inner;
};

Ordered order(std::span<const char32_t> a, std::span<const char32_t> b) {
    return a.size() >= b.size() ? Ordered{a, b} : Ordered{b, a};
}

}  // namespace

std::size_t edit_distance(std::span<const char32_t> a, std::span<const char32_t> b) {
    const auto [outer, inner] = order(a, b);
    std::vector<std::size_t> row(inner.size() + 1);
    std::iota(row.begin(), row.end(), std::size_t{0});
    for (std::size_t i = 1; i <= outer.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= inner.size(); ++j) {
            const std::size_t above = row[j];
            const std::size_t substitution = diagonal + (outer[i - 1] == inner[j - 1] ? 0 : 1);
            row[j] = std::min({above + 1, row[j - 1] + 1, substitution});
            diagonal = above;
        }
    }
    return row[inner.size()];
}

bool edit_distance_at_most(std::span<const char32_t> a, std::span<const char32_t> b, std::size_t limit) {
    const auto [outer, inner] = order(a, b);
    if (outer.size() - inner.size() > limit) {
        return false;
    }
    // Only cells within `limit` of the diagonal can stay at or below the limit, and a row whose
    // every cell is above it cannot lead back under it; values above the limit are held at `over`.
    const std::size_t over = limit + 1;
    std::vector<std::size_t> previous(inner.size() + 1);
    std::vector<std::size_t> current(inner.size() + 1);
    for (std::size_t j = 0; j <= inner.size(); ++j) {
        previous[j] = std::min(j, over);
    }
    for (std::size_t i = 1; i <= outer.size(); ++i) {
        const std::size_t low = i > limit ? i - limit : 1;
        const std::size_t high = std::min(inner.size(), i + limit);
        current[low - 1] = low == 1 ? std::min(i, over) : over;
        std::size_t row_min = current[low - 1];
        for (std::size_t j = low; j <= high; ++j) {
            const std::size_t substitution = previous[j - 1] + (outer[i - 1] == inner[j - 1] ? 0 : 1);
            const std::size_t cell = std::min({previous[j] + 1, current[j - 1] + 1, substitution, over});
            current[j] = cell;
            row_min = std::min(row_min, cell);
        }
        // The next row reads one cell past this band; it lies outside, so it is over the limit.
        if (high < inner.size()) {
            current[high + 1] = over;
        }
        if (row_min > limit) {
            return false;
        }
        std::swap(previous, current);
    }
    return previous[inner.size()] <= limit;
}

}  // namespace dovrelle

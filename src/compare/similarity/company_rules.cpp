#include <algorithm>
#include <cstddef>
#include <numeric>
#include <string_view>
#include <vector>

#include "compare/similarity/similarity_rules.hpp"
#include "core/text.hpp"

namespace dovrelle {

namespace {

// The figure is formed in 32-bit floats throughout, so that 1 edit in 10 characters lands on 0.9f.
float similarity_of(std::size_t distance, std::size_t longer) {
    return 1.0f - static_cast<float>(distance) / static_cast<float>(longer);
}

std::size_t edit_distance(const std::vector<char32_t>& a, const std::vector<char32_t>& b) {
    // One row over the shorter text: the memory stays proportional to one name.
    const auto& outer = a.size() >= b.size() ? a : b;
    const auto& inner = a.size() >= b.size() ? b : a;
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

}  // namespace

float levenshtein_similarity(std::string_view first, std::string_view second) {
    if (first.empty()) return second.empty() ? 1.0f : 0.0f;
    if (second.empty()) return 0.0f;
    const auto a = utf8_to_scalars(first);
    const auto b = utf8_to_scalars(second);
    return similarity_of(edit_distance(a, b), std::max(a.size(), b.size()));
}

bool companies_similar(std::string_view left, std::string_view right) {
    const std::string_view a = trim_unicode_whitespace(left);
    const std::string_view b = trim_unicode_whitespace(right);
    if (ascii_iequals(a, b)) return true;
    if (a.empty() || b.empty()) return false;
    if (a.find(b) != std::string_view::npos || b.find(a) != std::string_view::npos) return true;

    constexpr float k_threshold = 0.9f;
    // The distance is at least the difference in length and the figure falls as the distance
    // grows, so names whose lengths already rule out the threshold skip the quadratic programme.
    const std::size_t length_a = utf8_to_scalars(a).size();
    const std::size_t length_b = utf8_to_scalars(b).size();
    const std::size_t longer = std::max(length_a, length_b);
    if (similarity_of(longer - std::min(length_a, length_b), longer) < k_threshold) return false;
    return levenshtein_similarity(a, b) >= k_threshold;
}

}  // namespace dovrelle

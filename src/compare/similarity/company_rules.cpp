#include <string.h>

#include <algorithm>
#include <cstddef>
#include <string_view>

#include "compare/similarity/edit_distance.hpp"
#include "compare/similarity/similarity_rules.hpp"
#include "core/text.hpp"

namespace dovrelle {

namespace {

constexpr float k_company_threshold = 0.9f;

// Beyond this many characters in the longer text, two names are no longer compared by their edit
// distance: it is followed only as far as a tenth of the length, so its work grows with the square
// of the length (0.14 s at 20,000 characters, minutes at a million). Names that long are no names a
// person typed; they are similar only when equal ignoring ASCII case or when one contains the other.
constexpr std::size_t k_longest_edited_name = 8192;

// The figure is formed in 32-bit floats throughout, so that 1 edit in 10 characters lands on 0.9f.
float similarity_of(std::size_t distance, std::size_t longer) {
    return 1.0f - static_cast<float>(distance) / static_cast<float>(longer);
}

// The largest distance whose figure still reaches the threshold. The figure only falls as the
// distance grows, so the answer "similarity >= threshold" is exactly "distance <= this".
std::size_t largest_similar_distance(std::size_t longer) {
    // Start near a tenth and step, since float rounding can move the boundary by a few either way.
    std::size_t distance = longer / 10;
    while (distance < longer && similarity_of(distance + 1, longer) >= k_company_threshold) {
        ++distance;
    }
    while (distance > 0 && similarity_of(distance, longer) < k_company_threshold) {
        --distance;
    }
    return distance;
}

// `text` holds `part` as a substring; glibc's memmem is linear in both lengths, where a plain
// search may compare the whole of `part` at every position of `text`.
bool contains(std::string_view text, std::string_view part) {
    return ::memmem(text.data(), text.size(), part.data(), part.size()) != nullptr;
}

}  // namespace

float levenshtein_similarity(std::string_view first, std::string_view second) {
    if (first.empty()) {
        return second.empty() ? 1.0f : 0.0f;
    }
    if (second.empty()) {
        return 0.0f;
    }
    const auto a = utf8_to_scalars(first);
    const auto b = utf8_to_scalars(second);
    return similarity_of(edit_distance(a, b), std::max(a.size(), b.size()));
}

bool companies_similar(std::string_view left, std::string_view right) {
    const std::string_view a = trim_unicode_whitespace(left);
    const std::string_view b = trim_unicode_whitespace(right);
    if (ascii_iequals(a, b)) {
        return true;
    }
    if (a.empty() || b.empty()) {
        return false;
    }
    if (contains(a, b) || contains(b, a)) {
        return true;
    }
    // Same answer as levenshtein_similarity(a, b) >= 0.9, but the distance is only followed as far
    // as the threshold allows, and only for names of at most k_longest_edited_name characters.
    const auto a_scalars = utf8_to_scalars(a);
    const auto b_scalars = utf8_to_scalars(b);
    const std::size_t longer = std::max(a_scalars.size(), b_scalars.size());
    if (longer > k_longest_edited_name) {
        return false;
    }
    return edit_distance_at_most(a_scalars, b_scalars, largest_similar_distance(longer));
}

}  // namespace dovrelle

#include <algorithm>
#include <cstdint>
#include <string_view>

#include "compare/similarity/similarity_rules.hpp"
#include "core/text.hpp"
#include "core/value_text.hpp"

namespace dovrelle {

bool counts_within_tolerance(std::string_view left, std::string_view right, float relative,
                             std::int32_t absolute) {
    const auto left_count = parse_int32_text(trim_unicode_whitespace(left));
    const auto right_count = parse_int32_text(trim_unicode_whitespace(right));
    if (!left_count || !right_count) {
        return false;
    }
    // Both values fit in 32 bits, so their difference and magnitudes fit in 64.
    const std::int64_t a = *left_count;
    const std::int64_t b = *right_count;
    const std::int64_t distance = a > b ? a - b : b - a;
    if (distance <= absolute) {
        return true;
    }
    std::int64_t larger = std::max(a < 0 ? -a : a, b < 0 ? -b : b);
    if (larger < 2) {
        larger = 1;
    }
    return static_cast<float>(distance) / static_cast<float>(larger) <= relative;
}

}  // namespace dovrelle

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>

#include "compare/similarity/similarity_rules.hpp"
#include "core/text.hpp"

namespace dovrelle {

namespace {

// An optional sign and then decimal digits only, within the 32-bit signed range.
std::optional<std::int64_t> read_int32(std::string_view text) {
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) {
        return std::nullopt;
    }
    constexpr std::int64_t k_magnitude_limit = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
    std::int64_t magnitude = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        magnitude = magnitude * 10 + (c - '0');
        // Stop early so that a long run of digits cannot overflow the accumulator.
        if (magnitude > k_magnitude_limit) {
            return std::nullopt;
        }
    }
    const std::int64_t value = negative ? -magnitude : magnitude;
    if (value > std::numeric_limits<std::int32_t>::max()) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

bool counts_within_tolerance(std::string_view left, std::string_view right, float relative,
                             std::int32_t absolute) {
    const auto a = read_int32(trim_unicode_whitespace(left));
    const auto b = read_int32(trim_unicode_whitespace(right));
    if (!a || !b) {
        return false;
    }
    // Both values fit in 32 bits, so their difference and magnitudes fit in 64.
    const std::int64_t distance = *a > *b ? *a - *b : *b - *a;
    if (distance <= absolute) {
        return true;
    }
    std::int64_t larger = std::max(*a < 0 ? -*a : *a, *b < 0 ? -*b : *b);
    if (larger < 2) {
        larger = 1;
    }
    return static_cast<float>(distance) / static_cast<float>(larger) <= relative;
}

}  // namespace dovrelle

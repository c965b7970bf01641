// Rules that decide whether two unequal values are still close enough to count as similar.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace dovrelle {

// Equal byte length and equal bytes once A-Z map onto a-z; every other byte must match exactly.
[[nodiscard]] bool ascii_iequals(std::string_view left, std::string_view right);

// Punctuation to spaces, trimmed, white-space runs to one space, A-Z lower-cased.
[[nodiscard]] std::string normalize_name(std::string_view text);

// Person names: equal ignoring ASCII case, equal normalised, same tokens, or the prefix rule.
[[nodiscard]] bool names_similar(std::string_view left, std::string_view right);

// 1 - edit distance / longer length, counted in Unicode scalar values, in 32-bit float.
[[nodiscard]] float levenshtein_similarity(std::string_view first, std::string_view second);

// Company or template names: equal ignoring ASCII case, one containing the other, or 90 % alike.
[[nodiscard]] bool companies_similar(std::string_view left, std::string_view right);

// Both texts are readable date-times at most `hours` hours apart.
[[nodiscard]] bool dates_within_hours(std::string_view left, std::string_view right, std::int64_t hours);

// Both texts are 32-bit decimal integers within the absolute or the relative tolerance.
[[nodiscard]] bool counts_within_tolerance(std::string_view left, std::string_view right, float relative,
                                           std::int32_t absolute);

}  // namespace dovrelle

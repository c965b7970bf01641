// What the comparison page says about a result, a row and the loaded sides, apart from drawing it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "compare/model/compare_state.hpp"
#include "compare/model/comparison_records.hpp"

namespace dovrelle {

// The figures of the summary line.
struct SummaryNumbers {
    std::uint64_t total = 0;       // every compared field, one-sided ones included
    std::uint64_t same = 0;        // identical and similar fields
    std::uint64_t different = 0;   // different fields (one-sided ones are in neither part)
    std::uint64_t percentage = 0;  // same × 100 / total, truncated; 0 for an empty result
};

// The summary figures of a result's counters.
[[nodiscard]] SummaryNumbers summary_numbers(const ComparisonResult& result);
// "共对比 … 项  其中 … 项相同  … 项不同  ".
[[nodiscard]] std::string summary_count_text(const SummaryNumbers& numbers);
// "元数据相似度: …%".
[[nodiscard]] std::string summary_similarity_text(const SummaryNumbers& numbers);

// True for Identical and Similar: the row is shown as the same on both sides.
[[nodiscard]] bool is_same_status(ComparisonStatus status);
// True when the filter lets the row through.
[[nodiscard]] bool row_passes_filter(const FieldComparison& row, CompareFilter filter);
// The text a row shows on a side: that side's value, or "<空>" when it has none or it is empty.
[[nodiscard]] std::string row_value_text(const FieldComparison& row, CompareSide side);
// The hover text of a Different or OneSideMissing row; nothing for a same row.
[[nodiscard]] std::optional<std::string> row_hover_text(const FieldComparison& row);

// The hint of a side's list area before any comparison, by which sides hold a document.
[[nodiscard]] std::string slot_hint(bool left_loaded, bool right_loaded);

}  // namespace dovrelle

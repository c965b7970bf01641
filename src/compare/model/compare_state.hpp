// What the two-document comparison page keeps between frames.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "compare/model/comparison_records.hpp"
#include "compare/model/risk_records.hpp"
#include "core/document.hpp"

namespace dovrelle {

// One of the two sides of the comparison.
enum class CompareSide : std::uint8_t { Left = 0, Right = 1 };

// Which rows the result view shows.
enum class CompareFilter : std::uint8_t { All = 0, SameOnly = 1, DifferentOnly = 2 };

// One side: the file loaded into it, its document, and the text of the last failed load.
struct DocumentSlot {
    std::optional<std::filesystem::path> path;
    std::optional<DocumentMetadata> metadata;
    std::optional<std::string> error;

    bool operator==(const DocumentSlot&) const = default;
};

// The comparison page's state; default-constructed it is the empty state the mode starts from.
struct CompareState {
    DocumentSlot left;
    DocumentSlot right;
    std::optional<ComparisonResult> result;
    std::optional<RiskAssessment> risk;
    // Both slots hold a document pair that has not been compared yet.
    bool needs_compare = false;
    // The slot the next loaded file goes to.
    CompareSide active_side = CompareSide::Left;
    CompareFilter filter = CompareFilter::All;

    bool operator==(const CompareState&) const = default;
};

// A deep copy sharing nothing with `state`, so the page can draw from it while widgets edit the live one.
[[nodiscard]] CompareState clone_compare_state(const CompareState& state);

}  // namespace dovrelle

// Scoring the identical identifying fields of a comparison into a verdict.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "compare/model/comparison_records.hpp"
#include "compare/model/risk_records.hpp"

namespace dovrelle {

// The factors, verdict, detail, score and level of one comparison.
struct RiskEvaluation {
    std::vector<std::string> factors;
    std::string verdict;
    std::string detail;
    std::uint32_t score = 0;
    RiskLevel level = RiskLevel::Safe;

    bool operator==(const RiskEvaluation&) const = default;
};

// Scores the Identical rows (author, modifier, application, company, template, custom) and grades the sum.
[[nodiscard]] RiskEvaluation evaluate_risk(const ComparisonResult& result);

}  // namespace dovrelle

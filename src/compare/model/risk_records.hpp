// The verdict of the risk assessment on one comparison result.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace dovrelle {

// Level of a verdict; the low-risk and the medium-risk verdicts share Caution.
enum class RiskLevel : std::uint8_t { Safe = 0, Caution = 1, High = 2 };

// Whether two documents may share an origin, with the reasons and the fields that differ.
struct RiskAssessment {
    std::string verdict;
    std::string detail;
    // One text per scoring rule that raised the score, in scoring order.
    std::vector<std::string> risk_factors;
    // Labels of the Different and OneSideMissing rows: core, then app, then custom.
    std::vector<std::string> differing_fields;
    RiskLevel level = RiskLevel::Safe;

    bool operator==(const RiskAssessment&) const = default;
};

}  // namespace dovrelle

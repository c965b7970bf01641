// Whether two compared documents may share an origin.
#pragma once

#include "compare/model/comparison_records.hpp"
#include "compare/model/risk_records.hpp"

namespace dovrelle {

// The verdict, detail, risk factors and differing field labels of a comparison; cannot fail.
[[nodiscard]] RiskAssessment assess_risk(const ComparisonResult& result);

}  // namespace dovrelle

#include <utility>

#include "compare/risk_assessment.hpp"
#include "compare/risk_assessment/risk_evaluation.hpp"

namespace dovrelle {

namespace {

void add_differing(const std::vector<FieldComparison>& rows, std::vector<std::string>& labels) {
    for (const auto& row : rows) {
        if (row.status == ComparisonStatus::Different || row.status == ComparisonStatus::OneSideMissing) {
            labels.push_back(row.label);
        }
    }
}

}  // namespace

RiskAssessment assess_risk(const ComparisonResult& result) {
    RiskEvaluation evaluation = evaluate_risk(result);
    RiskAssessment assessment;
    assessment.verdict = std::move(evaluation.verdict);
    assessment.detail = std::move(evaluation.detail);
    assessment.risk_factors = std::move(evaluation.factors);
    add_differing(result.core_fields, assessment.differing_fields);
    add_differing(result.app_fields, assessment.differing_fields);
    add_differing(result.custom_fields, assessment.differing_fields);
    assessment.level = evaluation.level;
    return assessment;
}

}  // namespace dovrelle

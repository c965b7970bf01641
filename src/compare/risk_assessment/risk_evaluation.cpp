#include "compare/risk_assessment/risk_evaluation.hpp"

#include <fmt/format.h>

#include "compare/risk_assessment/application_version.hpp"
#include "compare/risk_assessment/placeholder.hpp"

namespace dovrelle {

namespace {

struct Tally {
    std::uint32_t score = 0;
    std::vector<std::string> factors;
};

bool is_identical(const FieldComparison& row) { return row.status == ComparisonStatus::Identical; }

// An Identical row always holds both values; the empty text only guards a record built by hand.
const std::string& left_text(const FieldComparison& row) {
    static const std::string k_none;
    return row.left ? *row.left : k_none;
}

const std::string& right_text(const FieldComparison& row) {
    static const std::string k_none;
    return row.right ? *row.right : k_none;
}

void score_core(const std::vector<FieldComparison>& rows, Tally& tally) {
    for (const auto& row : rows) {
        if (!is_identical(row)) {
            continue;
        }
        const std::string& v = left_text(row);
        if (row.key == "core.creator") {
            // A stock author name still hints at a shared set-up, but only faintly.
            if (is_placeholder_value("author", v)) {
                tally.score += 5;
            } else {
                tally.score += 100;
                tally.factors.push_back(fmt::format("【风险】作者名完全相同: {}", v));
            }
        } else if (row.key == "core.last_modified_by" && !is_placeholder_value("last_modified_by", v)) {
            tally.score += 80;
            tally.factors.push_back(fmt::format("【风险】修改者完全相同: {}", v));
        }
    }
}

void score_app(const std::vector<FieldComparison>& rows, Tally& tally) {
    for (const auto& row : rows) {
        if (!is_identical(row)) {
            continue;
        }
        const std::string& v = left_text(row);
        if (row.key == "app.application") {
            const ApplicationMatch match = application_similarity(v, right_text(row));
            tally.score += match.score;
            if (match.score >= 60) {
                tally.factors.push_back(fmt::format("【风险】{}", match.message));
            }
        } else if (row.key == "app.company" && !is_placeholder_value("company", v)) {
            tally.score += 70;
            tally.factors.push_back(fmt::format("【风险】公司名称相同: {}", v));
        } else if (row.key == "app.template" && !is_placeholder_value("template", v)) {
            tally.score += 30;
            tally.factors.push_back(fmt::format("模板相同: {}", v));
        }
    }
}

void score_custom(const std::vector<FieldComparison>& rows, Tally& tally) {
    std::vector<const FieldComparison*> identical;
    for (const auto& row : rows) {
        if (is_identical(row)) {
            identical.push_back(&row);
        }
    }
    const std::size_t n = identical.size();
    if (n >= 3) {
        tally.score += 90;
        tally.factors.push_back(fmt::format("【风险】{}个自定义属性完全相同", n));
    } else {
        tally.score += static_cast<std::uint32_t>(25 * n);
        for (const auto* row : identical) {
            tally.factors.push_back(fmt::format("自定义属性相同: {}", row->label));
        }
    }
}

}  // namespace

RiskEvaluation evaluate_risk(const ComparisonResult& result) {
    Tally tally;
    score_core(result.core_fields, tally);
    score_app(result.app_fields, tally);
    score_custom(result.custom_fields, tally);

    const std::string summary = tally.factors.empty()
                                    ? std::string("所有关键字段均不相同")
                                    : fmt::format("风险因素: {}", fmt::join(tally.factors, "；"));
    RiskEvaluation evaluation;
    evaluation.score = tally.score;
    if (tally.score >= 100) {
        evaluation.verdict = "【高风险】疑似抄袭";
        evaluation.detail = fmt::format("{}。强烈建议人工复核", summary);
        evaluation.level = RiskLevel::High;
    } else if (tally.score >= 50) {
        evaluation.verdict = "【中风险】存在相似特征";
        evaluation.detail = fmt::format("{}。建议进一步检查", summary);
        evaluation.level = RiskLevel::Caution;
    } else if (tally.score >= 20) {
        evaluation.verdict = "【低风险】少量相同属性";
        evaluation.detail = fmt::format("{}。风险较低", summary);
        evaluation.level = RiskLevel::Caution;
    } else {
        evaluation.verdict = "【安全】文档差异明显";
        evaluation.detail = "所有关键字段均不相同，文档独立性良好";
        evaluation.level = RiskLevel::Safe;
    }
    evaluation.factors = std::move(tally.factors);
    return evaluation;
}

}  // namespace dovrelle

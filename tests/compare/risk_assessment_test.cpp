#include "compare/risk_assessment.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "compare/comparer.hpp"
#include "compare/risk_assessment/application_version.hpp"
#include "compare/risk_assessment/placeholder.hpp"
#include "compare/risk_assessment/risk_evaluation.hpp"

namespace dovrelle {
namespace {

struct PlaceholderCase {
    const char* field;
    const char* value;
    bool placeholder;
};

class IsPlaceholderValue : public testing::TestWithParam<PlaceholderCase> {};

TEST_P(IsPlaceholderValue, Answers) {
    const auto& c = GetParam();
    EXPECT_EQ(is_placeholder_value(c.field, c.value), c.placeholder) << c.field << ": " << c.value;
}

INSTANTIATE_TEST_SUITE_P(
    Table, IsPlaceholderValue,
    testing::Values(
        PlaceholderCase{"author", "  ADMINISTRATOR\u3000", true},
        PlaceholderCase{"creator", "默认用户", true},
        PlaceholderCase{"last_modified_by", "Default User", true},
        PlaceholderCase{"author", "Zhang San", false}, PlaceholderCase{"author", "admins", false},
        PlaceholderCase{"company", "Microsoft Corporation", true}, PlaceholderCase{"company", "N/A", true},
        PlaceholderCase{"company", "无", true},
        PlaceholderCase{"company", "user", false},  // a word of another field
        PlaceholderCase{"company", "Acme Ltd", false}, PlaceholderCase{"template", "Normal.dotm", true},
        PlaceholderCase{"template", "空白文档", true}, PlaceholderCase{"template", "Report.dotx", false},
        PlaceholderCase{"title", "unknown", false},  // no word list
        PlaceholderCase{"title", " \t", true},       // empty after trimming, any field
        PlaceholderCase{"anything", "", true},
        // Full lower-casing: the Kelvin sign K lowers to k, the capital dotted I does not to i.
        PlaceholderCase{"company", "\u212Aingsoft", true}, PlaceholderCase{"author", "ADM\u0130N", false}));

struct ParseCase {
    const char* text;
    std::optional<ApplicationInfo> expected;
};

class ParseApplication : public testing::TestWithParam<ParseCase> {};

TEST_P(ParseApplication, Reads) {
    const auto& c = GetParam();
    EXPECT_EQ(parse_application(c.text), c.expected) << c.text;
}

INSTANTIATE_TEST_SUITE_P(
    Table, ParseApplication,
    testing::Values(
        ParseCase{"WPS Office_12.1.0.16120", ApplicationInfo{"WPS Office", std::nullopt, 12, 1, 0, 16120}},
        ParseCase{"Microsoft Office Word",
                  ApplicationInfo{"Microsoft Office Word", std::nullopt, 0, 0, 0, 0}},
        ParseCase{"App_1.2.3", ApplicationInfo{"App", std::nullopt, 0, 0, 0, 0}},
        ParseCase{"App_1.2.3_beta",
                  ApplicationInfo{"App", std::nullopt, 0, 0, 0, 0}},  // no version, no suffix
        ParseCase{"App_1.2.x.4", std::nullopt},
        ParseCase{"App_1.2.3.4_beta", ApplicationInfo{"App", "beta", 1, 2, 3, 4}},
        ParseCase{" App _1.2.3.4.5_ b _c", ApplicationInfo{"App", " b ", 1, 2, 3, 4}},
        ParseCase{"App_+1.2.3.4294967295", ApplicationInfo{"App", std::nullopt, 1, 2, 3, 4294967295u}},
        ParseCase{"App_1.2.3.4294967296", std::nullopt}, ParseCase{"App_1.-2.3.4", std::nullopt},
        ParseCase{"App_1..3.4", std::nullopt}, ParseCase{"App_1.2.3.+", std::nullopt},
        ParseCase{"_1.2.3.4_", ApplicationInfo{"", "", 1, 2, 3, 4}}));

struct SimilarityCase {
    const char* left;
    const char* right;
    std::uint32_t score;
    const char* message;
};

class ApplicationSimilarity : public testing::TestWithParam<SimilarityCase> {};

TEST_P(ApplicationSimilarity, ScoreAndMessage) {
    const auto& c = GetParam();
    EXPECT_EQ(application_similarity(c.left, c.right), (ApplicationMatch{c.score, c.message}));
}

INSTANTIATE_TEST_SUITE_P(
    Table, ApplicationSimilarity,
    testing::Values(SimilarityCase{"WPS Office_12.1.0.16120", "WPS Office_12.1.0.16120", 100,
                                   "应用程序完全一致: WPS Office_12.1.0.16120"},
                    SimilarityCase{"App_1.x.3.4", "App_1.2.3.4", 0, "无法解析左侧应用版本"},
                    SimilarityCase{"App_1.2.3.4", "App_1.x.3.4", 0, "无法解析右侧应用版本"},
                    SimilarityCase{"App_1.2.3.4", "app_1.2.3.4", 0, "不同的应用程序"},
                    SimilarityCase{"App_1.2.3.4", "App_2.2.3.4", 0, "应用版本不同"},
                    SimilarityCase{"App_1.2.3.4", "App_1.3.3.4", 10, "应用主版本相同"},
                    SimilarityCase{"App_1.2.3.4", "App_1.2.9.4", 40, "应用主次版本一致: 1.2"},
                    SimilarityCase{"App_1.2.3.4", "App_1.2.3.9", 60, "应用版本号高度一致: 1.2.3"},
                    SimilarityCase{"App_1.2.3.4_a", "App_1.2.3.4_b", 80, "应用版本号完全一致: 1.2.3.4"},
                    SimilarityCase{"App", "App ", 80, "应用版本号完全一致: 0.0.0.0"}));

// A row that both documents hold with the same value.
FieldComparison same(const char* key, const char* label, const char* value) {
    return new_field_comparison(key, label, value, value, ComparisonStatus::Identical);
}

struct BandCase {
    const char* name;
    ComparisonResult result;
    std::uint32_t score;
    RiskLevel level;
    const char* verdict;
    const char* detail;
    std::vector<std::string> factors;
};

class EvaluateRisk : public testing::TestWithParam<BandCase> {};

TEST_P(EvaluateRisk, ScoreVerdictAndDetail) {
    const auto& c = GetParam();
    const RiskEvaluation evaluation = evaluate_risk(c.result);
    EXPECT_EQ(evaluation.score, c.score);
    EXPECT_EQ(evaluation.level, c.level);
    EXPECT_EQ(evaluation.verdict, c.verdict);
    EXPECT_EQ(evaluation.detail, c.detail);
    EXPECT_EQ(evaluation.factors, c.factors);
}

constexpr const char* k_safe_detail = "所有关键字段均不相同，文档独立性良好";

ComparisonResult with_core(std::vector<FieldComparison> rows) {
    ComparisonResult result;
    result.core_fields = std::move(rows);
    return result;
}

ComparisonResult with_app(std::vector<FieldComparison> rows) {
    ComparisonResult result;
    result.app_fields = std::move(rows);
    return result;
}

ComparisonResult with_custom(std::vector<FieldComparison> rows) {
    ComparisonResult result;
    result.custom_fields = std::move(rows);
    return result;
}

INSTANTIATE_TEST_SUITE_P(
    Table, EvaluateRisk,
    testing::Values(
        BandCase{"NothingIdentical",
                 ComparisonResult{},
                 0,
                 RiskLevel::Safe,
                 "【安全】文档差异明显",
                 k_safe_detail,
                 {}},
        BandCase{"PlaceholderCreator",
                 with_core({same("core.creator", "Author", "Administrator")}),
                 5,
                 RiskLevel::Safe,
                 "【安全】文档差异明显",
                 k_safe_detail,
                 {}},
        BandCase{"Creator",
                 with_core({same("core.creator", "Author", "Zhang San")}),
                 100,
                 RiskLevel::High,
                 "【高风险】疑似抄袭",
                 "风险因素: 【风险】作者名完全相同: Zhang San。强烈建议人工复核",
                 {"【风险】作者名完全相同: Zhang San"}},
        BandCase{"SimilarCreator",
                 with_core({new_field_comparison("core.creator", "Author", "Zhang San", "San Zhang",
                                                 ComparisonStatus::Similar)}),
                 0,
                 RiskLevel::Safe,
                 "【安全】文档差异明显",
                 k_safe_detail,
                 {}},
        BandCase{"ModifierAndTemplate",
                 [] {
                     auto r = with_core({same("core.last_modified_by", "Last Modified By", "Li Si")});
                     r.app_fields = {same("app.template", "Template", "Report.dotx")};
                     return r;
                 }(),
                 110,
                 RiskLevel::High,
                 "【高风险】疑似抄袭",
                 "风险因素: 【风险】修改者完全相同: Li Si；模板相同: Report.dotx。强烈建议人工复核",
                 {"【风险】修改者完全相同: Li Si", "模板相同: Report.dotx"}},
        BandCase{"PlaceholderModifierTemplateCompany",
                 [] {
                     auto r = with_core({same("core.last_modified_by", "Last Modified By", "root")});
                     r.app_fields = {same("app.template", "Template", "Normal"),
                                     same("app.company", "Company", "Microsoft Corporation")};
                     return r;
                 }(),
                 0,
                 RiskLevel::Safe,
                 "【安全】文档差异明显",
                 k_safe_detail,
                 {}},
        BandCase{"Company",
                 with_app({same("app.company", "Company", "Acme Ltd")}),
                 70,
                 RiskLevel::Caution,
                 "【中风险】存在相似特征",
                 "风险因素: 【风险】公司名称相同: Acme Ltd。建议进一步检查",
                 {"【风险】公司名称相同: Acme Ltd"}},
        BandCase{"Template",
                 with_app({same("app.template", "Template", "Report.dotx")}),
                 30,
                 RiskLevel::Caution,
                 "【低风险】少量相同属性",
                 "风险因素: 模板相同: Report.dotx。风险较低",
                 {"模板相同: Report.dotx"}},
        BandCase{"ApplicationByteEqual",
                 with_app({same("app.application", "Application", "WPS Office_12.1.0.1")}),
                 100,
                 RiskLevel::High,
                 "【高风险】疑似抄袭",
                 "风险因素: 【风险】应用程序完全一致: WPS Office_12.1.0.1。强烈建议人工复核",
                 {"【风险】应用程序完全一致: WPS Office_12.1.0.1"}},
        BandCase{"ApplicationNameCase",
                 with_app({new_field_comparison("app.application", "Application", "WPS_1.2.3.4",
                                                "wps_1.2.3.4", ComparisonStatus::Identical)}),
                 0,
                 RiskLevel::Safe,
                 "【安全】文档差异明显",
                 k_safe_detail,
                 {}},
        // Scores below 60 count but bring no factor: 40 alone is a low risk with the empty-factor summary.
        BandCase{"ApplicationBuildDiffers",
                 with_app({new_field_comparison("app.application", "Application", "App_1.2.3.4",
                                                "App_1.2.9.4", ComparisonStatus::Identical)}),
                 40,
                 RiskLevel::Caution,
                 "【低风险】少量相同属性",
                 "所有关键字段均不相同。风险较低",
                 {}},
        BandCase{"ApplicationRevisionDiffers",
                 with_app({new_field_comparison("app.application", "Application", "App_1.2.3.4",
                                                "App_1.2.3.5", ComparisonStatus::Identical)}),
                 60,
                 RiskLevel::Caution,
                 "【中风险】存在相似特征",
                 "风险因素: 【风险】应用版本号高度一致: 1.2.3。建议进一步检查",
                 {"【风险】应用版本号高度一致: 1.2.3"}},
        BandCase{"OneCustom",
                 with_custom({same("custom.a", "a", "1")}),
                 25,
                 RiskLevel::Caution,
                 "【低风险】少量相同属性",
                 "风险因素: 自定义属性相同: a。风险较低",
                 {"自定义属性相同: a"}},
        BandCase{"TwoCustom",
                 with_custom({same("custom.a", "a", "1"),
                              new_field_comparison("custom.b", "b", "1", "2", ComparisonStatus::Different),
                              same("custom.c", "c", "3")}),
                 50,
                 RiskLevel::Caution,
                 "【中风险】存在相似特征",
                 "风险因素: 自定义属性相同: a；自定义属性相同: c。建议进一步检查",
                 {"自定义属性相同: a", "自定义属性相同: c"}},
        BandCase{
            "ThreeCustom",
            with_custom({same("custom.a", "a", "1"), same("custom.b", "b", "2"), same("custom.c", "c", "3")}),
            90,
            RiskLevel::Caution,
            "【中风险】存在相似特征",
            "风险因素: 【风险】3个自定义属性完全相同。建议进一步检查",
            {"【风险】3个自定义属性完全相同"}},
        // Other identical rows (title, pages, dates) add nothing.
        BandCase{
            "UnscoredRows",
            [] {
                auto r =
                    with_core({same("core.title", "Title", "Plan"), same("core.created", "Created", "x")});
                r.app_fields = {same("app.pages", "Pages", "3"), same("app.app_version", "App Version", "1")};
                return r;
            }(),
            0,
            RiskLevel::Safe,
            "【安全】文档差异明显",
            k_safe_detail,
            {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AssessRisk, EndToEndWithDifferingFieldsInGroupOrder) {
    DocumentMetadata left;
    DocumentMetadata right;
    left.core.title = "Plan";
    right.core.title = "Budget";
    left.core.creator = right.core.creator = "Zhang San";
    left.app.pages = 10;
    left.custom["Owner"] = {std::string("ops"), "lpwstr"};
    right.custom["Owner"] = {std::string("dev"), "lpwstr"};
    left.custom["Same"] = right.custom["Same"] = {std::int64_t{1}, "i4"};

    const RiskAssessment risk = assess_risk(compare_documents(left, right));
    EXPECT_EQ(risk.verdict, "【高风险】疑似抄袭");
    EXPECT_EQ(risk.detail,
              "风险因素: 【风险】作者名完全相同: Zhang San；自定义属性相同: Same。强烈建议人工复核");
    EXPECT_EQ(risk.risk_factors,
              (std::vector<std::string>{"【风险】作者名完全相同: Zhang San", "自定义属性相同: Same"}));
    EXPECT_EQ(risk.differing_fields, (std::vector<std::string>{"Title", "Pages", "Owner"}));
    EXPECT_EQ(risk.level, RiskLevel::High);
}

}  // namespace
}  // namespace dovrelle

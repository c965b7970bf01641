// Comparing and assessing two documents as their custom-property lists grow: the work should
// grow as n log n (the maps' byte-ordered walk plus the per-row rules), never quadratically.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "compare/comparer.hpp"
#include "compare/risk_assessment.hpp"

namespace dovrelle {
namespace {

// n properties per side: a third shared with equal values, a third shared with other values,
// and the rest held by one side only, so every kind of custom row is built.
DocumentMetadata make_document(std::int64_t n, bool right_side) {
    DocumentMetadata doc;
    doc.core.creator = "Zhang San";
    doc.core.created = right_side ? "2024-05-01T11:00:00Z" : "2024-05-01T08:00:00Z";
    doc.app.company = right_side ? "Acme Corporation" : "Acme Corp";
    doc.app.application = "WPS Office_12.1.0.16120";
    for (std::int64_t i = 0; i < n; ++i) {
        std::string name = "Property " + std::to_string(i);
        if (i % 3 == 1) {
            doc.custom[name] = {std::string(right_side ? "right value" : "left value"), "lpwstr"};
        } else if (i % 3 == 2) {
            name += right_side ? " R" : " L";
            doc.custom[name] = {i, "i4"};
        } else {
            doc.custom[name] = {std::string("shared value"), "lpwstr"};
        }
    }
    return doc;
}

void BM_CompareAndAssess(benchmark::State& state) {
    const auto n = state.range(0);
    const DocumentMetadata left = make_document(n, false);
    const DocumentMetadata right = make_document(n, true);
    for (auto _ : state) {
        ComparisonResult result = compare_documents(left, right);
        RiskAssessment risk = assess_risk(result);
        benchmark::DoNotOptimize(result);
        benchmark::DoNotOptimize(risk);
    }
    state.SetComplexityN(n);
}

BENCHMARK(BM_CompareAndAssess)->Arg(500)->Arg(5000)->Complexity(benchmark::oNLogN);

// Two documents whose Company texts of n characters differ in one character of twelve: the rule's
// cost should stay bounded however long the texts grow, the longest edit-distance case included.
void BM_CompareLongCompanies(benchmark::State& state) {
    const auto n = static_cast<std::size_t>(state.range(0));
    DocumentMetadata left = make_document(0, false);
    DocumentMetadata right = make_document(0, true);
    std::string company(n, 'a');
    left.app.company = company;
    for (std::size_t i = 0; i < n; i += 12) {
        company[i] = 'b';
    }
    right.app.company = company;
    for (auto _ : state) {
        ComparisonResult result = compare_documents(left, right);
        RiskAssessment risk = assess_risk(result);
        benchmark::DoNotOptimize(result);
        benchmark::DoNotOptimize(risk);
    }
}

BENCHMARK(BM_CompareLongCompanies)
    ->Arg(8'192)  // the longest texts the edit distance still decides
    ->Arg(20'000)
    ->Arg(100'000)
    ->Arg(1'000'000)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace dovrelle

BENCHMARK_MAIN();

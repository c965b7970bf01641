#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "compare/comparer.hpp"
#include "compare/comparer/row_collection.hpp"
#include "compare/comparer/row_comparers.hpp"
#include "core/fixed_fields.hpp"

namespace dovrelle {

namespace {

// How the values of one fixed field are compared.
enum class Rule { Text, TextIgnoringCase, PersonNames, CompanyNames, Exact, Counts, Dates };

// A compared fixed field: its key, the label of its row and its rule.
struct ComparedField {
    std::string_view key;
    std::string_view label;
    Rule rule;
};

// The compared rows, core first, each group in its order. The security value and the
// links-up-to-date and scale-crop flags are deliberately not compared.
constexpr ComparedField k_compared_fields[] = {
    {"core.title", "Title", Rule::TextIgnoringCase},
    {"core.creator", "Author", Rule::PersonNames},
    {"core.last_modified_by", "Last Modified By", Rule::PersonNames},
    {"core.revision", "Revision", Rule::Exact},
    {"core.created", "Created", Rule::Dates},
    {"core.modified", "Modified", Rule::Dates},
    {"app.application", "Application", Rule::TextIgnoringCase},
    {"app.app_version", "App Version", Rule::Text},
    {"app.company", "Company", Rule::CompanyNames},
    {"app.template", "Template", Rule::CompanyNames},
    {"app.pages", "Pages", Rule::Counts},
    {"app.words", "Words", Rule::Counts},
    {"app.characters", "Characters", Rule::Counts},
    {"app.characters_with_spaces", "Characters With Spaces", Rule::Counts},
    {"app.lines", "Lines", Rule::Counts},
    {"app.paragraphs", "Paragraphs", Rule::Counts},
    {"app.total_time", "Total Time", Rule::Exact},
    {"app.shared_doc", "Shared Document", Rule::Exact},
};

std::optional<FieldComparison> compare_field(const ComparedField& row, const FixedField& field,
                                             const DocumentMetadata& left, const DocumentMetadata& right) {
    std::optional<std::string> l = fixed_field_text(left, field);
    std::optional<std::string> r = fixed_field_text(right, field);
    switch (row.rule) {
        case Rule::Text:
            return compare_text(row.key, row.label, std::move(l), std::move(r), false);
        case Rule::TextIgnoringCase:
            return compare_text(row.key, row.label, std::move(l), std::move(r), true);
        case Rule::PersonNames:
            return compare_person_names(row.key, row.label, std::move(l), std::move(r));
        case Rule::CompanyNames:
            return compare_company_names(row.key, row.label, std::move(l), std::move(r));
        case Rule::Exact:
            return compare_exact(row.key, row.label, std::move(l), std::move(r));
        case Rule::Counts:
            return compare_counts(row.key, row.label, std::move(l), std::move(r));
        case Rule::Dates:
            return compare_dates(row.key, row.label, std::move(l), std::move(r));
    }
    return std::nullopt;
}

// The comparisons of the group's rows, in their order.
std::vector<std::optional<FieldComparison>> compare_rows(FieldGroup group, const DocumentMetadata& left,
                                                         const DocumentMetadata& right) {
    std::vector<std::optional<FieldComparison>> compared;
    for (const ComparedField& row : k_compared_fields) {
        const FixedField& field = *find_fixed_field(row.key);
        if (field.group == group) {
            compared.push_back(compare_field(row, field, left, right));
        }
    }
    return compared;
}

}  // namespace

ComparisonResult compare_documents(const DocumentMetadata& left, const DocumentMetadata& right) {
    StatusCounters counters;
    ComparisonResult result;
    result.core_fields = collect_counted(compare_rows(FieldGroup::Core, left, right), counters);
    result.app_fields = collect_counted(compare_rows(FieldGroup::App, left, right), counters);
    // The custom rows are all present already; they are counted in place rather than copied again.
    result.custom_fields = collect_custom_comparisons(left.custom, right.custom);
    for (const auto& row : result.custom_fields) {
        count_status(row.status, counters);
    }
    result.identical_count = counters.identical;
    result.similar_count = counters.similar;
    result.different_count = counters.different;
    result.missing_count = counters.missing;
    return result;
}

}  // namespace dovrelle

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "compare/comparer.hpp"
#include "compare/comparer/row_collection.hpp"
#include "compare/comparer/row_comparers.hpp"

namespace dovrelle {

namespace {

std::optional<std::string> number_text(const std::optional<std::int32_t>& value) {
    if (!value) return std::nullopt;
    return std::to_string(*value);
}

std::optional<std::string> flag_text(const std::optional<bool>& value) {
    if (!value) return std::nullopt;
    return std::string(*value ? "true" : "false");
}

std::vector<std::optional<FieldComparison>> core_rows(const CoreProperties& l, const CoreProperties& r) {
    std::vector<std::optional<FieldComparison>> rows;
    rows.push_back(compare_text("core.title", "Title", l.title, r.title, true));
    rows.push_back(compare_person_names("core.creator", "Author", l.creator, r.creator));
    rows.push_back(compare_person_names("core.last_modified_by", "Last Modified By", l.last_modified_by,
                                        r.last_modified_by));
    rows.push_back(
        compare_exact("core.revision", "Revision", number_text(l.revision), number_text(r.revision)));
    rows.push_back(compare_dates("core.created", "Created", l.created, r.created));
    rows.push_back(compare_dates("core.modified", "Modified", l.modified, r.modified));
    return rows;
}

// The security value and the links-up-to-date and scale-crop flags are deliberately not compared.
std::vector<std::optional<FieldComparison>> app_rows(const AppProperties& l, const AppProperties& r) {
    std::vector<std::optional<FieldComparison>> rows;
    rows.push_back(compare_text("app.application", "Application", l.application, r.application, true));
    rows.push_back(compare_text("app.app_version", "App Version", l.app_version, r.app_version, false));
    rows.push_back(compare_company_names("app.company", "Company", l.company, r.company));
    rows.push_back(compare_company_names("app.template", "Template", l.template_, r.template_));
    rows.push_back(compare_counts("app.pages", "Pages", number_text(l.pages), number_text(r.pages)));
    rows.push_back(compare_counts("app.words", "Words", number_text(l.words), number_text(r.words)));
    rows.push_back(
        compare_counts("app.characters", "Characters", number_text(l.characters), number_text(r.characters)));
    rows.push_back(compare_counts("app.characters_with_spaces", "Characters With Spaces",
                                  number_text(l.characters_with_spaces),
                                  number_text(r.characters_with_spaces)));
    rows.push_back(compare_counts("app.lines", "Lines", number_text(l.lines), number_text(r.lines)));
    rows.push_back(
        compare_counts("app.paragraphs", "Paragraphs", number_text(l.paragraphs), number_text(r.paragraphs)));
    rows.push_back(
        compare_exact("app.total_time", "Total Time", number_text(l.total_time), number_text(r.total_time)));
    rows.push_back(
        compare_exact("app.shared_doc", "Shared Document", flag_text(l.shared_doc), flag_text(r.shared_doc)));
    return rows;
}

}  // namespace

ComparisonResult compare_documents(const DocumentMetadata& left, const DocumentMetadata& right) {
    StatusCounters counters;
    ComparisonResult result;
    result.core_fields = collect_counted(core_rows(left.core, right.core), counters);
    result.app_fields = collect_counted(app_rows(left.app, right.app), counters);
    // The custom rows are all present already; they are counted in place rather than copied again.
    result.custom_fields = collect_custom_comparisons(left.custom, right.custom);
    for (const auto& row : result.custom_fields) count_status(row.status, counters);
    result.identical_count = counters.identical;
    result.similar_count = counters.similar;
    result.different_count = counters.different;
    result.missing_count = counters.missing;
    return result;
}

}  // namespace dovrelle

#include "compare/comparer/row_comparers.hpp"

#include <fmt/format.h>

#include <cmath>
#include <utility>

#include "compare/similarity/date_instant.hpp"
#include "compare/similarity/similarity_rules.hpp"
#include "core/text.hpp"

namespace dovrelle {

namespace {

// The outcome of a row's own rule once both values are present.
struct Verdict {
    ComparisonStatus status;
    std::optional<std::string> note;
};

bool trimmed_iequals(const std::string& left, const std::string& right) {
    return ascii_iequals(trim_unicode_whitespace(left), trim_unicode_whitespace(right));
}

// The rule shared by every row: nothing, one side only, or the row's own judgement.
template <class Judge>
std::optional<FieldComparison> compare_row(std::string key, std::string_view label,
                                           std::optional<std::string> left, std::optional<std::string> right,
                                           Judge judge) {
    if (!left && !right) {
        return std::nullopt;
    }
    if (!left || !right) {
        return new_custom_field_comparison(std::move(key), label, std::move(left), std::move(right),
                                           ComparisonStatus::OneSideMissing);
    }
    Verdict verdict = judge(*left, *right);
    auto row =
        new_custom_field_comparison(std::move(key), label, std::move(left), std::move(right), verdict.status);
    row.note = std::move(verdict.note);
    return row;
}

Verdict identical_or_different(bool identical) {
    return {identical ? ComparisonStatus::Identical : ComparisonStatus::Different, std::nullopt};
}

// Whole minutes of the difference over 60, rounded half away from zero; the sign says which is earlier.
std::int64_t hour_number(const std::string& left, const std::string& right) {
    const auto left_instant = read_date_instant(left);
    const auto right_instant = read_date_instant(right);
    if (!left_instant || !right_instant) {
        return 0;
    }
    const std::int64_t whole_minutes = difference(*left_instant, *right_instant).seconds / 60;
    return static_cast<std::int64_t>(std::round(static_cast<double>(whole_minutes) / 60.0));
}

}  // namespace

std::optional<FieldComparison> compare_text(std::string_view key, std::string_view label,
                                            std::optional<std::string> left, std::optional<std::string> right,
                                            bool case_insensitive) {
    return compare_row(std::string(key), label, std::move(left), std::move(right),
                       [case_insensitive](const std::string& a, const std::string& b) {
                           return identical_or_different(case_insensitive ? trimmed_iequals(a, b) : a == b);
                       });
}

std::optional<FieldComparison> compare_person_names(std::string_view key, std::string_view label,
                                                    std::optional<std::string> left,
                                                    std::optional<std::string> right) {
    return compare_row(std::string(key), label, std::move(left), std::move(right),
                       [](const std::string& a, const std::string& b) -> Verdict {
                           if (trimmed_iequals(a, b)) {
                               return {ComparisonStatus::Identical, std::nullopt};
                           }
                           if (names_similar(a, b)) {
                               return {ComparisonStatus::Similar, "姓名格式类似"};
                           }
                           return {ComparisonStatus::Different, "姓名差异较大"};
                       });
}

std::optional<FieldComparison> compare_company_names(std::string_view key, std::string_view label,
                                                     std::optional<std::string> left,
                                                     std::optional<std::string> right) {
    return compare_row(std::string(key), label, std::move(left), std::move(right),
                       [](const std::string& a, const std::string& b) -> Verdict {
                           if (trimmed_iequals(a, b)) {
                               return {ComparisonStatus::Identical, std::nullopt};
                           }
                           if (companies_similar(a, b)) {
                               return {ComparisonStatus::Similar, "公司名称相似"};
                           }
                           return {ComparisonStatus::Different, "公司名称差异较大"};
                       });
}

std::optional<FieldComparison> compare_exact(std::string_view key, std::string_view label,
                                             std::optional<std::string> left,
                                             std::optional<std::string> right) {
    return compare_row(
        std::string(key), label, std::move(left), std::move(right),
        [](const std::string& a, const std::string& b) { return identical_or_different(a == b); });
}

std::optional<FieldComparison> compare_counts(std::string_view key, std::string_view label,
                                              std::optional<std::string> left,
                                              std::optional<std::string> right) {
    return compare_row(std::string(key), label, std::move(left), std::move(right),
                       [](const std::string& a, const std::string& b) -> Verdict {
                           if (a == b) {
                               return {ComparisonStatus::Identical, std::nullopt};
                           }
                           if (counts_within_tolerance(a, b, 0.05f, 5)) {
                               return {ComparisonStatus::Similar, std::nullopt};
                           }
                           return {ComparisonStatus::Different, std::nullopt};
                       });
}

std::optional<FieldComparison> compare_dates(std::string_view key, std::string_view label,
                                             std::optional<std::string> left,
                                             std::optional<std::string> right) {
    return compare_row(
        std::string(key), label, std::move(left), std::move(right),
        [](const std::string& a, const std::string& b) -> Verdict {
            if (trimmed_iequals(a, b)) {
                return {ComparisonStatus::Identical, std::nullopt};
            }
            if (!dates_within_hours(a, b, 24)) {
                return {ComparisonStatus::Different, "时间差异超出阈值"};
            }
            return {ComparisonStatus::Similar, fmt::format("时间差约 {} 小时", hour_number(a, b))};
        });
}

std::optional<FieldComparison> compare_custom_property(std::string_view name, const CustomProperty* left,
                                                       const CustomProperty* right) {
    std::optional<std::string> left_text;
    std::optional<std::string> right_text;
    if (left != nullptr) {
        left_text = custom_compare_text(left->value);
    }
    if (right != nullptr) {
        right_text = custom_compare_text(right->value);
    }
    return compare_row(
        fmt::format("custom.{}", name), name, std::move(left_text), std::move(right_text),
        [](const std::string& a, const std::string& b) { return identical_or_different(a == b); });
}

std::string custom_compare_text(const CustomValue& value) { return custom_value_text(value); }

}  // namespace dovrelle

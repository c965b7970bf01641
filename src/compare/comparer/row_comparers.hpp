// One comparer per kind of field; each gives no row when neither document holds the field.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "compare/model/comparison_records.hpp"
#include "core/document.hpp"

namespace dovrelle {

// Plain text, equal when trimmed and ASCII case-folded (`case_insensitive`) or byte-equal.
[[nodiscard]] std::optional<FieldComparison> compare_text(std::string_view key, std::string_view label,
                                                          std::optional<std::string> left,
                                                          std::optional<std::string> right,
                                                          bool case_insensitive);

// Person names, similar under names_similar; notes "姓名格式类似" and "姓名差异较大".
[[nodiscard]] std::optional<FieldComparison> compare_person_names(std::string_view key,
                                                                  std::string_view label,
                                                                  std::optional<std::string> left,
                                                                  std::optional<std::string> right);

// Company and template names, similar under companies_similar; notes "公司名称相似" and "公司名称差异较大".
[[nodiscard]] std::optional<FieldComparison> compare_company_names(std::string_view key,
                                                                   std::string_view label,
                                                                   std::optional<std::string> left,
                                                                   std::optional<std::string> right);

// Byte-exact value texts.
[[nodiscard]] std::optional<FieldComparison> compare_exact(std::string_view key, std::string_view label,
                                                           std::optional<std::string> left,
                                                           std::optional<std::string> right);

// Decimal counts, similar within 5 or 5 %.
[[nodiscard]] std::optional<FieldComparison> compare_counts(std::string_view key, std::string_view label,
                                                            std::optional<std::string> left,
                                                            std::optional<std::string> right);

// Date-times, similar within 24 hours with the signed hour number in the note.
[[nodiscard]] std::optional<FieldComparison> compare_dates(std::string_view key, std::string_view label,
                                                           std::optional<std::string> left,
                                                           std::optional<std::string> right);

// One custom property by name, compared on the text forms of the values.
[[nodiscard]] std::optional<FieldComparison> compare_custom_property(std::string_view name,
                                                                     const CustomProperty* left,
                                                                     const CustomProperty* right);

// The text form of a custom value: the text, the decimal number, or "true"/"false".
[[nodiscard]] std::string custom_compare_text(const CustomValue& value);

}  // namespace dovrelle

// The outcome of comparing two documents: one record per compared field and the whole result.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dovrelle {

// How the two values of one field relate; below Different counts as a same field.
enum class ComparisonStatus : std::uint8_t { Identical = 0, Similar = 1, Different = 2, OneSideMissing = 3 };

// One compared field; at least one of `left` and `right` is present.
struct FieldComparison {
    std::string key;
    std::string label;
    std::optional<std::string> left;
    std::optional<std::string> right;
    // The Chinese explanation of a Similar or Different person-name, company or date row.
    std::optional<std::string> note;
    ComparisonStatus status = ComparisonStatus::Identical;

    bool operator==(const FieldComparison&) const = default;
};

// The result of one comparison: the rows of the three groups and one counter per status.
struct ComparisonResult {
    std::vector<FieldComparison> core_fields;
    std::vector<FieldComparison> app_fields;
    // One row per custom-property name of either document, in byte order of the name.
    std::vector<FieldComparison> custom_fields;
    std::uint64_t identical_count = 0;
    std::uint64_t similar_count = 0;
    std::uint64_t different_count = 0;
    std::uint64_t missing_count = 0;

    bool operator==(const ComparisonResult&) const = default;
};

// A record with copied key and label, the two values taken over and no note.
[[nodiscard]] FieldComparison new_field_comparison(std::string_view key, std::string_view label,
                                                   std::optional<std::string> left,
                                                   std::optional<std::string> right, ComparisonStatus status);

// The same for a custom row whose "custom."-prefixed key the caller built and hands over.
[[nodiscard]] FieldComparison new_custom_field_comparison(std::string key, std::string_view label,
                                                          std::optional<std::string> left,
                                                          std::optional<std::string> right,
                                                          ComparisonStatus status);

}  // namespace dovrelle

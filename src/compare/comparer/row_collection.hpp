// Gathering the rows of one group and counting them per status.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "compare/model/comparison_records.hpp"
#include "core/document.hpp"

namespace dovrelle {

// Rows per status, added up over the groups of one comparison.
struct StatusCounters {
    std::uint64_t identical = 0;
    std::uint64_t similar = 0;
    std::uint64_t different = 0;
    std::uint64_t missing = 0;
};

// One row per custom-property name held by either side, in ascending byte order of the name.
[[nodiscard]] std::vector<FieldComparison> collect_custom_comparisons(
    const std::map<std::string, CustomProperty>& left, const std::map<std::string, CustomProperty>& right);

// Adds one to the counter of `status`.
void count_status(ComparisonStatus status, StatusCounters& counters);

// The present rows in their order, each counted under its status.
[[nodiscard]] std::vector<FieldComparison> collect_counted(std::vector<std::optional<FieldComparison>> rows,
                                                           StatusCounters& counters);

}  // namespace dovrelle

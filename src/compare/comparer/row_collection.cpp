#include "compare/comparer/row_collection.hpp"

#include <utility>

#include "compare/comparer/row_comparers.hpp"

namespace dovrelle {

std::vector<FieldComparison> collect_custom_comparisons(const std::map<std::string, CustomProperty>& left,
                                                        const std::map<std::string, CustomProperty>& right) {
    // Both maps already iterate in byte order, so walking them side by side yields the ordered
    // union of the names in linear time, each shared name once.
    std::vector<FieldComparison> rows;
    rows.reserve(left.size() + right.size());
    auto l = left.begin();
    auto r = right.begin();
    while (l != left.end() || r != right.end()) {
        std::optional<FieldComparison> row;
        if (r == right.end() || (l != left.end() && l->first < r->first)) {
            row = compare_custom_property(l->first, &l->second, nullptr);
            ++l;
        } else if (l == left.end() || r->first < l->first) {
            row = compare_custom_property(r->first, nullptr, &r->second);
            ++r;
        } else {
            row = compare_custom_property(l->first, &l->second, &r->second);
            ++l;
            ++r;
        }
        if (row) {
            rows.push_back(std::move(*row));
        }
    }
    return rows;
}

void count_status(ComparisonStatus status, StatusCounters& counters) {
    switch (status) {
        case ComparisonStatus::Identical:
            ++counters.identical;
            break;
        case ComparisonStatus::Similar:
            ++counters.similar;
            break;
        case ComparisonStatus::Different:
            ++counters.different;
            break;
        case ComparisonStatus::OneSideMissing:
            ++counters.missing;
            break;
    }
}

std::vector<FieldComparison> collect_counted(std::vector<std::optional<FieldComparison>> rows,
                                             StatusCounters& counters) {
    std::vector<FieldComparison> kept;
    kept.reserve(rows.size());
    for (auto& row : rows) {
        if (!row) {
            continue;
        }
        count_status(row->status, counters);
        kept.push_back(std::move(*row));
    }
    return kept;
}

}  // namespace dovrelle

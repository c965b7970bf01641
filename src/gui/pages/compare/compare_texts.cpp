#include "gui/pages/compare/compare_texts.hpp"

#include <fmt/format.h>

namespace dovrelle {

namespace {

inline constexpr const char* k_empty_value = "<空>";

[[nodiscard]] std::string value_or_empty_mark(const std::optional<std::string>& value) {
    return value ? *value : std::string(k_empty_value);
}

}  // namespace

SummaryNumbers summary_numbers(const ComparisonResult& result) {
    SummaryNumbers numbers;
    numbers.same = result.identical_count + result.similar_count;
    numbers.different = result.different_count;
    numbers.total = numbers.same + result.different_count + result.missing_count;
    numbers.percentage = numbers.total == 0 ? 0 : numbers.same * 100 / numbers.total;
    return numbers;
}

std::string summary_count_text(const SummaryNumbers& numbers) {
    return fmt::format("共对比 {} 项  其中 {} 项相同  {} 项不同  ", numbers.total, numbers.same,
                       numbers.different);
}

std::string summary_similarity_text(const SummaryNumbers& numbers) {
    return fmt::format("元数据相似度: {}%", numbers.percentage);
}

bool is_same_status(ComparisonStatus status) {
    return status == ComparisonStatus::Identical || status == ComparisonStatus::Similar;
}

bool row_passes_filter(const FieldComparison& row, CompareFilter filter) {
    switch (filter) {
        case CompareFilter::All:
            return true;
        case CompareFilter::SameOnly:
            return is_same_status(row.status);
        case CompareFilter::DifferentOnly:
            return !is_same_status(row.status);
    }
    return true;
}

std::string row_value_text(const FieldComparison& row, CompareSide side) {
    const std::optional<std::string>& value = side == CompareSide::Right ? row.right : row.left;
    if (!value || value->empty()) {
        return k_empty_value;
    }
    return *value;
}

std::optional<std::string> row_hover_text(const FieldComparison& row) {
    if (is_same_status(row.status)) {
        return std::nullopt;
    }
    std::string text = row.status == ComparisonStatus::Different ? "状态: 不同" : "状态: 一侧缺失";
    text += "\n左侧: " + value_or_empty_mark(row.left);
    text += "\n右侧: " + value_or_empty_mark(row.right);
    if (row.note) {
        text += "\n说明: " + *row.note;
    }
    return text;
}

std::string slot_hint(bool left_loaded, bool right_loaded) {
    if (!left_loaded && right_loaded) {
        return "右侧文档已载入，请加载左侧文档开始比较";
    }
    if (left_loaded && !right_loaded) {
        return "左侧文档已载入，请加载右侧文档开始比较";
    }
    return "请加载两个文档进行比较";
}

}  // namespace dovrelle

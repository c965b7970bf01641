#include "compare/model/comparison_records.hpp"

#include <utility>

namespace dovrelle {

FieldComparison new_field_comparison(std::string_view key, std::string_view label,
                                     std::optional<std::string> left, std::optional<std::string> right,
                                     ComparisonStatus status) {
    return new_custom_field_comparison(std::string(key), label, std::move(left), std::move(right), status);
}

FieldComparison new_custom_field_comparison(std::string key, std::string_view label,
                                            std::optional<std::string> left, std::optional<std::string> right,
                                            ComparisonStatus status) {
    return FieldComparison{
        .key = std::move(key),
        .label = std::string(label),
        .left = std::move(left),
        .right = std::move(right),
        .note = std::nullopt,
        .status = status,
    };
}

}  // namespace dovrelle

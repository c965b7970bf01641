#include "parser_parts/part_fields.hpp"

#include <algorithm>

namespace dovrelle {

std::optional<std::string_view> core_field_of(const ExpandedName& element) {
    const auto found = std::ranges::find_if(k_core_field_elements, [&element](const NamespacedName& field) {
        return element.is(field.uri, field.local);
    });
    if (found == k_core_field_elements.end()) {
        return std::nullopt;
    }
    return found->local;
}

std::optional<std::string_view> app_field_of(const ExpandedName& element) {
    if (!is_extended_properties_ns(element.uri)) {
        return std::nullopt;
    }
    const auto found = std::ranges::find(k_app_field_elements, element.local);
    if (found == k_app_field_elements.end()) {
        return std::nullopt;
    }
    return *found;
}

}  // namespace dovrelle

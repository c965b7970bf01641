#include "core/document.hpp"

#include <string>

namespace dovrelle {

std::string custom_value_text(const CustomValue& value) {
    if (const auto* text = std::get_if<std::string>(&value)) {
        return *text;
    }
    if (const auto* number = std::get_if<std::int64_t>(&value)) {
        return std::to_string(*number);
    }
    return std::get<bool>(value) ? "true" : "false";
}

}  // namespace dovrelle

#include "compare/risk_assessment/placeholder.hpp"

#include <algorithm>
#include <array>
#include <span>
#include <string>

#include "core/text.hpp"

namespace dovrelle {

namespace {

constexpr std::array<std::string_view, 11> k_person_words = {
    "user", "root",    "null",     "admin",        "guest",         "system",
    "未知", "unknown", "默认用户", "default user", "administrator",
};
constexpr std::array<std::string_view, 9> k_company_words = {
    "无", "n/a", "wps", "none", "null", "未知", "kingsoft", "microsoft", "microsoft corporation",
};
constexpr std::array<std::string_view, 6> k_template_words = {
    "blank", "normal", "normal.dot", "normal.dotm", "空白文档", "blank document",
};

std::span<const std::string_view> words_of(std::string_view field) {
    if (field == "author" || field == "creator" || field == "last_modified_by") {
        return k_person_words;
    }
    if (field == "company") {
        return k_company_words;
    }
    if (field == "template") {
        return k_template_words;
    }
    return {};
}

}  // namespace

bool is_placeholder_value(std::string_view field, std::string_view value) {
    const std::string lowered = to_lower_unicode(value);
    const std::string_view v = trim_unicode_whitespace(lowered);
    if (v.empty()) {
        return true;
    }
    return std::ranges::find(words_of(field), v) != words_of(field).end();
}

}  // namespace dovrelle

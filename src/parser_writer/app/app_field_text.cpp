#include "parser_writer/app/app_field_text.hpp"

#include <cstdint>

namespace dovrelle {

namespace {

std::optional<std::string> field_text(const std::optional<std::string>& field) { return field; }

std::optional<std::string> field_text(const std::optional<std::int32_t>& field) {
    if (!field) {
        return std::nullopt;
    }
    return std::to_string(*field);
}

std::optional<std::string> field_text(const std::optional<bool>& field) {
    if (!field) {
        return std::nullopt;
    }
    return *field ? "true" : "false";
}

}  // namespace

std::optional<std::string> app_field_text(const AppProperties& group, std::string_view name) {
    if (name == "Application") {
        return field_text(group.application);
    }
    if (name == "AppVersion") {
        return field_text(group.app_version);
    }
    if (name == "Company") {
        return field_text(group.company);
    }
    if (name == "Template") {
        return field_text(group.template_);
    }
    if (name == "Pages") {
        return field_text(group.pages);
    }
    if (name == "Words") {
        return field_text(group.words);
    }
    if (name == "Characters") {
        return field_text(group.characters);
    }
    if (name == "CharactersWithSpaces") {
        return field_text(group.characters_with_spaces);
    }
    if (name == "Lines") {
        return field_text(group.lines);
    }
    if (name == "Paragraphs") {
        return field_text(group.paragraphs);
    }
    if (name == "TotalTime") {
        return field_text(group.total_time);
    }
    if (name == "DocSecurity") {
        return field_text(group.doc_security);
    }
    if (name == "LinksUpToDate") {
        return field_text(group.links_up_to_date);
    }
    if (name == "ScaleCrop") {
        return field_text(group.scale_crop);
    }
    if (name == "SharedDoc") {
        return field_text(group.shared_doc);
    }
    return std::nullopt;
}

}  // namespace dovrelle

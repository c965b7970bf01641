#include "parser_writer/custom/custom_writer.hpp"

#include <vector>

#include "parser_writer/custom/custom_layout.hpp"
#include "parser_writer/custom/existing_properties.hpp"

namespace dovrelle {

namespace {

constexpr std::string_view kDefaultType = "lpwstr";

void apply_update(std::vector<ExistingProperty>& properties, const std::string& name,
                  const CustomPropertyUpdate& update) {
    for (auto& property : properties) {
        if (property.name != name) continue;
        property.value = update.value;
        if (update.vt_type) property.type = update.vt_type;
        if (!property.type) property.type = std::string(kDefaultType);
        // An edited property is written from its record even when it was carried before.
        property.carried.reset();
        return;
    }
    ExistingProperty added;
    added.name = name;
    added.type = update.vt_type.value_or(std::string(kDefaultType));
    added.value = update.value;
    properties.push_back(std::move(added));
}

}  // namespace

std::optional<std::string> build_custom_xml(const MetadataUpdate& update) {
    if (update.custom.empty()) return std::nullopt;
    std::string out(kCustomPartHeader);
    int pid = kFirstCustomPid;
    for (const auto& [name, entry] : update.custom) {
        append_custom_property(out, pid++, name, entry.vt_type.value_or(std::string(kDefaultType)),
                               entry.value);
    }
    out += kCustomPartTrailer;
    return out;
}

std::string merge_custom_xml(std::string_view original,
                             const std::unordered_map<std::string, CustomPropertyUpdate>& custom) {
    if (custom.empty()) return std::string(original);
    std::vector<ExistingProperty> properties = read_existing_properties(original);
    for (const auto& [name, entry] : custom) apply_update(properties, name, entry);

    std::string out(kCustomPartHeader);
    int pid = kFirstCustomPid;
    for (const auto& property : properties) {
        if (property.carried) {
            out += "  ";
            out += renumbered_property(property, pid++);
            out += '\n';
        } else {
            append_custom_property(out, pid++, *property.name, *property.type, *property.value);
        }
    }
    out += kCustomPartTrailer;
    return out;
}

}  // namespace dovrelle

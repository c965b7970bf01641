#include "parser_writer/custom/custom_writer.hpp"

#include <map>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "parser_writer/custom/carried_property.hpp"
#include "parser_writer/custom/custom_layout.hpp"
#include "parser_writer/custom/existing_properties.hpp"

namespace dovrelle {

namespace {

using Edit = std::pair<const std::string, CustomPropertyUpdate>;

struct Landing {
    std::size_t index = 0;
    bool shown = false;
};

// The property an edit of each name lands in: the one the loader shows under that name (the last
// shown, as a later one replaces an earlier), else the last of that name. One pass over the part,
// so that editing every property of a large part does not search it once per edit.
std::unordered_map<std::string_view, Landing> edited_properties(
    const std::vector<ExistingProperty>& properties) {
    std::unordered_map<std::string_view, Landing> landings;
    for (std::size_t i = 0; i < properties.size(); ++i) {
        if (!properties[i].name) {
            continue;
        }
        const bool shown = properties[i].shown();
        Landing& landing = landings[*properties[i].name];
        if (shown || !landing.shown) {
            landing = {i, shown};
        }
    }
    return landings;
}

}  // namespace

std::optional<std::string> build_custom_xml(const MetadataUpdate& update) {
    if (update.custom.empty()) {
        return std::nullopt;
    }
    std::string out(k_custom_part_header);
    int pid = k_first_custom_pid;
    for (const auto& [name, entry] : update.custom) {
        append_custom_property(out, pid++, name, entry.vt_type.value_or(std::string(k_default_custom_type)),
                               entry.value);
    }
    out += k_custom_part_trailer;
    return out;
}

Result<std::string> merge_custom_xml(std::string_view original,
                                     const std::unordered_map<std::string, CustomPropertyUpdate>& custom) {
    if (custom.empty()) {
        return std::string(original);
    }
    auto properties = read_existing_properties(original);
    if (!properties) {
        return std::unexpected(std::move(properties.error()));
    }

    const auto landings = edited_properties(*properties);
    std::map<std::size_t, const Edit*> edits;
    std::vector<const Edit*> added;
    for (const Edit& edit : custom) {
        if (const auto landing = landings.find(edit.first); landing != landings.end()) {
            edits.emplace(landing->second.index, &edit);
        } else {
            added.push_back(&edit);
        }
    }

    std::string out(k_custom_part_header);
    int pid = k_first_custom_pid;
    for (std::size_t i = 0; i < properties->size(); ++i) {
        const ExistingProperty& property = (*properties)[i];
        out += "  ";
        if (const auto edit = edits.find(i); edit != edits.end()) {
            auto carried = carried_property(property, pid++, edit->second->first, edit->second->second);
            if (!carried) {
                return std::unexpected(std::move(carried.error()));
            }
            out += *carried;
        } else {
            out += carried_property(property, property.numbered ? pid++ : pid);
        }
        out += '\n';
    }
    for (const Edit* edit : added) {
        const std::string type = edit->second.vt_type.value_or(std::string(k_default_custom_type));
        if (auto fits = check_custom_value(edit->first, type, edit->second.value); !fits) {
            return std::unexpected(std::move(fits.error()));
        }
        append_custom_property(out, pid++, edit->first, type, edit->second.value);
    }
    out += k_custom_part_trailer;
    return out;
}

}  // namespace dovrelle

#include "parser_writer/custom/custom_writer.hpp"

#include <map>
#include <vector>

#include "parser_writer/custom/carried_property.hpp"
#include "parser_writer/custom/custom_layout.hpp"
#include "parser_writer/custom/existing_properties.hpp"

namespace dovrelle {

namespace {

constexpr std::string_view k_default_type = "lpwstr";

using Edit = std::pair<const std::string, CustomPropertyUpdate>;

// The property an edit of `name` lands in: the one the loader shows under that name (the last
// shown, as a later one replaces an earlier), else the last of that name; nothing for a new name.
std::optional<std::size_t> edited_property(const std::vector<ExistingProperty>& properties,
                                           const std::string& name) {
    std::optional<std::size_t> last;
    std::optional<std::size_t> last_shown;
    for (std::size_t i = 0; i < properties.size(); ++i) {
        if (properties[i].name != name) {
            continue;
        }
        last = i;
        if (properties[i].shown()) {
            last_shown = i;
        }
    }
    return last_shown ? last_shown : last;
}

}  // namespace

std::optional<std::string> build_custom_xml(const MetadataUpdate& update) {
    if (update.custom.empty()) {
        return std::nullopt;
    }
    std::string out(k_custom_part_header);
    int pid = k_first_custom_pid;
    for (const auto& [name, entry] : update.custom) {
        append_custom_property(out, pid++, name, entry.vt_type.value_or(std::string(k_default_type)),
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

    std::map<std::size_t, const Edit*> edits;
    std::vector<const Edit*> added;
    for (const Edit& edit : custom) {
        if (const auto index = edited_property(*properties, edit.first)) {
            edits.emplace(*index, &edit);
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
        const std::string type = edit->second.vt_type.value_or(std::string(k_default_type));
        if (auto fits = check_custom_value(edit->first, type, edit->second.value); !fits) {
            return std::unexpected(std::move(fits.error()));
        }
        append_custom_property(out, pid++, edit->first, type, edit->second.value);
    }
    out += k_custom_part_trailer;
    return out;
}

}  // namespace dovrelle

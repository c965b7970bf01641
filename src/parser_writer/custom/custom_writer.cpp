#include "parser_writer/custom/custom_writer.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <map>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "parser_writer/custom/custom_layout.hpp"
#include "parser_writer/custom/existing_properties.hpp"
#include "parser_writer/custom/property_splices.hpp"
#include "parser_writer/declared_encoding.hpp"
#include "parser_writer/splices.hpp"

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

// New properties are spelled in the root's own prefixes; a namespace the root does not bind is
// declared on each new property.
CustomPropertySpelling spelling_under(const CustomRoot& root) {
    CustomPropertySpelling spelling;
    spelling.indented = false;
    const bool declares_default = !root.property_prefix;
    if (declares_default) {
        spelling.declarations = fmt::format(
            " xmlns=\"{}\"", root.strict ? k_custom_properties_strict_ns : k_custom_properties_ns);
    } else if (!root.property_prefix->empty()) {
        spelling.property = *root.property_prefix + ":property";
    }
    if (root.vt_prefix && !(declares_default && root.vt_prefix->empty())) {
        spelling.vt_prefix = *root.vt_prefix;
    } else {
        spelling.declarations +=
            fmt::format(" xmlns:vt=\"{}\"", root.strict ? k_variant_types_strict_ns : k_variant_types_ns);
    }
    return spelling;
}

// Where new properties go: the start of a self-closing root, else its end tag; nowhere without a
// root.
std::size_t addition_offset(const CustomPartLayout& part) {
    if (!part.root) {
        return std::string_view::npos;
    }
    return part.root->tag.kind == XmlEventKind::Empty ? part.root->tag.offset : part.root->end_tag;
}

DocxError cannot_add(std::string_view name, std::string_view why) {
    return DocxError::xml(
        fmt::format("{} cannot be edited in place: custom property {:?} cannot be added, {}",
                    k_custom_part_path, name, why));
}

// The new properties before the root's end tag, a self-closing root opened to hold them.
Result<void> append_additions(std::vector<Splice>& splices, const CustomPartLayout& part,
                              const std::vector<const Edit*>& added, int pid) {
    if (added.empty()) {
        return {};
    }
    if (!part.root) {
        return std::unexpected(cannot_add(added.front()->first, "as the part has no root element"));
    }
    if (part.root->is_property) {
        return std::unexpected(cannot_add(added.front()->first, "as the part's root is itself a property"));
    }
    const CustomPropertySpelling spelling = spelling_under(*part.root);
    std::string text;
    for (const Edit* edit : added) {
        const std::string type = edit->second.vt_type.value_or(std::string(k_default_custom_type));
        if (auto fits = check_custom_value(edit->first, type, edit->second.value); !fits) {
            return fits;
        }
        append_custom_property(text, pid++, edit->first, type, edit->second.value, spelling);
    }
    const CustomRoot& root = *part.root;
    if (root.tag.kind == XmlEventKind::Empty) {
        splices.push_back(open_empty_tag(root.tag, text, root.tag.name));
    } else {
        splices.push_back({root.end_tag, 0, std::move(text)});
    }
    return {};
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
    auto part = read_custom_part(original);
    if (!part) {
        return std::unexpected(std::move(part.error()));
    }

    const auto landings = edited_properties(part->properties);
    std::map<std::size_t, const Edit*> edits;
    std::vector<const Edit*> added;
    for (const Edit& edit : custom) {
        if (const auto landing = landings.find(edit.first); landing != landings.end()) {
            edits.emplace(landing->second.index, &edit);
        } else {
            added.push_back(&edit);
        }
    }

    // Only the pids, the edited values and the additions change; every other byte stays. Pids
    // follow the edited part's file order, so a property after the root's end (a second top-level
    // element) is numbered after the additions, as a second merge would number it.
    std::vector<Splice> splices;
    const std::size_t added_at = addition_offset(*part);
    int pid = k_first_custom_pid;
    std::optional<int> added_pid;
    for (std::size_t i = 0; i < part->properties.size(); ++i) {
        const ExistingProperty& property = part->properties[i];
        if (!added_pid && property.elements.front().tag.offset >= added_at) {
            added_pid = pid;
            pid += static_cast<int>(added.size());
        }
        append_pid_splices(splices, property, pid++);
        if (const auto edit = edits.find(i); edit != edits.end()) {
            auto landed =
                append_value_splices(splices, original, property, edit->second->first, edit->second->second);
            if (!landed) {
                return std::unexpected(std::move(landed.error()));
            }
        }
    }
    if (auto appended = append_additions(splices, *part, added, added_pid.value_or(pid)); !appended) {
        return std::unexpected(std::move(appended.error()));
    }
    // A property after the root's end (a second top-level element) comes after the additions.
    std::stable_sort(splices.begin(), splices.end(),
                     [](const Splice& a, const Splice& b) { return a.at < b.at; });
    // A part declared in another encoding than UTF-8 takes every new character beyond ASCII as a
    // reference; its own bytes stay as they are.
    if (const auto encoding = declared_encoding(original)) {
        for (Splice& splice : splices) {
            splice.text = fit_to_encoding(splice.text, encoding);
        }
    }
    std::string edited = apply_splices(original, splices);
    // The reader takes some tag names that no end tag can close (one holding a quotation mark and
    // a ">"); opening such a tag would leave a part nothing reads, so it is refused instead.
    if (auto reread = read_custom_part(edited); !reread) {
        return std::unexpected(
            DocxError::xml(fmt::format("{} cannot be edited in place: the edited part does not read: {}",
                                       k_custom_part_path, reread.error().payload())));
    }
    return edited;
}

}  // namespace dovrelle

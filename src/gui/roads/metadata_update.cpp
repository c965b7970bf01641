#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/fixed_fields.hpp"
#include "core/value_checks.hpp"
#include "gui/edits/field_values.hpp"
#include "gui/roads/roads.hpp"
#include "gui/sections/row_labels.hpp"

namespace dovrelle {

namespace {

// The value type of the document's custom property of that name; empty, which takes any text,
// when the document has no such property.
[[nodiscard]] std::string_view custom_type(const DocumentMetadata& document, std::string_view name) {
    const auto it = document.custom.find(std::string(name));
    return it == document.custom.end() ? std::string_view() : std::string_view(it->second.vt_type);
}

// The key's text in the form its field or custom property stores it: a date-time the date reader
// takes is sent in its standard form, whatever form it was typed in.
[[nodiscard]] std::string stored_text(std::string_view key, std::string_view text,
                                      const DocumentMetadata& document) {
    if (const FixedField* field = find_fixed_field(key)) {
        return fixed_stored_text(*field, text);
    }
    if (key.starts_with(k_custom_key_prefix)) {
        return custom_stored_text(custom_type(document, key.substr(k_custom_key_prefix.size())), text);
    }
    return std::string(text);
}

// Why the stored text cannot be the key's new value: not a value the loader keeps for a fixed
// field, or not of a custom property's type. Nothing when it can, and for keys that name nothing.
[[nodiscard]] std::optional<std::string> value_problem(std::string_view key, std::string_view text,
                                                       const DocumentMetadata& document) {
    if (const FixedField* field = find_fixed_field(key)) {
        return fixed_value_problem(*field, text);
    }
    if (key.starts_with(k_custom_key_prefix)) {
        return custom_value_problem(custom_type(document, key.substr(k_custom_key_prefix.size())), text);
    }
    return std::nullopt;
}

// Where a key's row stands in the editor: the fixed fields in their order, then the custom rows.
[[nodiscard]] std::size_t row_rank(std::string_view key) {
    const auto fields = fixed_fields();
    const auto found = std::ranges::find(fields, key, &FixedField::key);
    return static_cast<std::size_t>(found - fields.begin());
}

}  // namespace

PlannedUpdate build_metadata_update(const FieldTextMap& modified_fields, const FieldTextMap& edit_buffers,
                                    const DocumentMetadata& document) {
    PlannedUpdate planned;
    CoreProperties core;
    AppProperties app;
    bool core_set = false;
    bool app_set = false;
    for (const auto& entry : modified_fields) {
        const std::string_view key = entry.first;
        const auto buffer = edit_buffers.find(entry.first);
        if (buffer == edit_buffers.end()) {
            continue;
        }
        const std::string text = stored_text(key, buffer->second, document);
        // A text the field cannot take is left out: an emptied count or typed property here; the
        // save road refuses to start on any other (save_refusals).
        if (value_problem(key, text, document)) {
            continue;
        }
        if (const FixedField* field = find_fixed_field(key)) {
            if (!set_fixed_field(core, app, *field, text)) {
                continue;
            }
            (field->group == FieldGroup::Core ? core_set : app_set) = true;
        } else if (key.starts_with(k_custom_key_prefix)) {
            planned.update.custom[std::string(key.substr(k_custom_key_prefix.size()))] =
                CustomPropertyUpdate{text, std::nullopt};
        } else {
            continue;
        }
        ++planned.field_count;
    }
    if (core_set) {
        planned.update.core = std::move(core);
    }
    if (app_set) {
        planned.update.app = std::move(app);
    }
    return planned;
}

std::vector<std::string> save_refusals(const FieldTextMap& modified_fields, const FieldTextMap& edit_buffers,
                                       const DocumentMetadata& document) {
    struct Refusal {
        std::size_t rank;
        std::string_view key;
        std::string line;
    };
    std::vector<Refusal> found;
    for (const auto& entry : modified_fields) {
        const auto buffer = edit_buffers.find(entry.first);
        // An emptied field is left out of the save, not refused.
        if (buffer == edit_buffers.end() || buffer->second.empty()) {
            continue;
        }
        const std::string text = stored_text(entry.first, buffer->second, document);
        if (std::optional<std::string> problem = value_problem(entry.first, text, document)) {
            found.push_back({row_rank(entry.first), entry.first, row_label(entry.first) + ": " + *problem});
        }
    }
    std::ranges::sort(found, [](const Refusal& a, const Refusal& b) {
        return a.rank != b.rank ? a.rank < b.rank : a.key < b.key;
    });
    std::vector<std::string> lines;
    lines.reserve(found.size());
    for (Refusal& refusal : found) {
        lines.push_back(std::move(refusal.line));
    }
    return lines;
}

}  // namespace dovrelle

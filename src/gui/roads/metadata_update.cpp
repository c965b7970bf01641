#include <charconv>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "gui/roads/roads.hpp"

namespace dovrelle {

namespace {

constexpr std::string_view k_core_prefix = "core.";
constexpr std::string_view k_app_prefix = "app.";
constexpr std::string_view k_custom_prefix = "custom.";

// An optional sign, then one or more decimal digits and nothing else, within the 32-bit range.
[[nodiscard]] std::optional<std::int32_t> parse_integer_text(std::string_view text) {
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) {
        return std::nullopt;
    }
    for (char c : text) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
    }
    // Parsed as 64-bit so that -2147483648 needs no special case; from_chars fails on overflow.
    std::int64_t magnitude = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), magnitude);
    if (error != std::errc{} || end != text.data() + text.size()) {
        return std::nullopt;
    }
    const std::int64_t value = negative ? -magnitude : magnitude;
    if (value < INT32_MIN || value > INT32_MAX) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(value);
}

[[nodiscard]] std::optional<bool> parse_boolean_text(std::string_view text) {
    if (text == "true") {
        return true;
    }
    if (text == "false") {
        return false;
    }
    return std::nullopt;
}

// Sets a text field; always succeeds.
[[nodiscard]] bool set_text(std::optional<std::string>& field, const std::string& text) {
    field = text;
    return true;
}

// Sets an integer field when the text parses; false leaves the field (and its group) untouched.
[[nodiscard]] bool set_integer(std::optional<std::int32_t>& field, const std::string& text) {
    std::optional<std::int32_t> value = parse_integer_text(text);
    if (!value) {
        return false;
    }
    field = *value;
    return true;
}

[[nodiscard]] bool set_boolean(std::optional<bool>& field, const std::string& text) {
    std::optional<bool> value = parse_boolean_text(text);
    if (!value) {
        return false;
    }
    field = *value;
    return true;
}

// Applies a core field name; false when it names no field or its text does not parse.
[[nodiscard]] bool set_core_field(CoreProperties& core, std::string_view name, const std::string& text) {
    if (name == "title") return set_text(core.title, text);
    if (name == "creator") return set_text(core.creator, text);
    if (name == "last_modified_by") return set_text(core.last_modified_by, text);
    if (name == "created") return set_text(core.created, text);
    if (name == "modified") return set_text(core.modified, text);
    if (name == "revision") return set_integer(core.revision, text);
    return false;
}

[[nodiscard]] bool set_app_field(AppProperties& app, std::string_view name, const std::string& text) {
    if (name == "application") return set_text(app.application, text);
    if (name == "app_version") return set_text(app.app_version, text);
    if (name == "company") return set_text(app.company, text);
    if (name == "template") return set_text(app.template_, text);
    if (name == "pages") return set_integer(app.pages, text);
    if (name == "words") return set_integer(app.words, text);
    if (name == "characters") return set_integer(app.characters, text);
    if (name == "characters_with_spaces") return set_integer(app.characters_with_spaces, text);
    if (name == "lines") return set_integer(app.lines, text);
    if (name == "paragraphs") return set_integer(app.paragraphs, text);
    if (name == "total_time") return set_integer(app.total_time, text);
    if (name == "doc_security") return set_integer(app.doc_security, text);
    if (name == "links_up_to_date") return set_boolean(app.links_up_to_date, text);
    if (name == "scale_crop") return set_boolean(app.scale_crop, text);
    if (name == "shared_doc") return set_boolean(app.shared_doc, text);
    return false;
}

}  // namespace

MetadataUpdate build_metadata_update(const FieldTextMap& modified_fields, const FieldTextMap& edit_buffers) {
    MetadataUpdate update;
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
        const std::string& text = buffer->second;
        if (key.starts_with(k_core_prefix)) {
            core_set = set_core_field(core, key.substr(k_core_prefix.size()), text) || core_set;
        } else if (key.starts_with(k_app_prefix)) {
            app_set = set_app_field(app, key.substr(k_app_prefix.size()), text) || app_set;
        } else if (key.starts_with(k_custom_prefix)) {
            update.custom[std::string(key.substr(k_custom_prefix.size()))] =
                CustomPropertyUpdate{text, std::nullopt};
        }
    }
    if (core_set) {
        update.core = std::move(core);
    }
    if (app_set) {
        update.app = std::move(app);
    }
    return update;
}

}  // namespace dovrelle

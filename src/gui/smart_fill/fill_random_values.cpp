#include "gui/smart_fill/fill_random_values.hpp"

#include <optional>
#include <string>
#include <string_view>

#include "core/text.hpp"
#include "core/value_checks.hpp"
#include "gui/edits/field_values.hpp"
#include "random_generator/dates.hpp"
#include "random_generator/generator.hpp"
#include "random_generator/office_values.hpp"
#include "random_generator/primitives.hpp"
#include "random_generator/random_generator.hpp"

namespace dovrelle {

namespace {

constexpr double k_chinese_name_probability = 0.6;
constexpr std::string_view k_custom_prefix = "custom.";

[[nodiscard]] bool contains(std::string_view text, std::string_view word) {
    return text.find(word) != std::string_view::npos;
}

// The value of a core or app key; nothing for the counts and every key not listed.
[[nodiscard]] std::optional<std::string> fixed_key_value(std::string_view key,
                                                         const GeneratedMetadata& prebuilt,
                                                         RandomGenerator& generator) {
    if (key == "core.title") return prebuilt.title;
    if (key == "core.creator") return prebuilt.creator;
    if (key == "core.last_modified_by") return prebuilt.last_modified_by;
    if (key == "core.revision") {
        return prebuilt.revision ? std::optional<std::string>(std::to_string(*prebuilt.revision))
                                 : std::nullopt;
    }
    if (key == "core.created") return prebuilt.created;
    if (key == "core.modified") return prebuilt.modified;
    if (key == "app.application") return prebuilt.application;
    if (key == "app.app_version") return prebuilt.app_version;
    if (key == "app.company") return prebuilt.company;
    if (key == "app.template") return prebuilt.template_;
    if (key == "app.total_time") return std::to_string(random_int(generator, 20, 500));
    return std::nullopt;
}

// A value of a number, boolean or date type; nothing for a type that takes any text. The numbers
// are whole and small, so they fit every number type (an i1 as well as an r8).
[[nodiscard]] std::optional<std::string> typed_value(CustomTypeKind kind, RandomGenerator& generator) {
    switch (kind) {
        case CustomTypeKind::Text:
            return std::nullopt;
        case CustomTypeKind::Whole:
        case CustomTypeKind::Number:
            return std::to_string(random_int(generator, 1, 100));
        case CustomTypeKind::Boolean:
            return random_chance(generator, 0.5) ? "true" : "false";
        case CustomTypeKind::DateTime:
            return random_custom_create_date(generator);
    }
    return std::nullopt;
}

// The value of a custom property: one of its type for a typed property, else by its name, where
// the first rule that holds decides.
[[nodiscard]] std::optional<std::string> custom_value(std::string_view name, const DocumentMetadata& document,
                                                      const GeneratedMetadata& prebuilt,
                                                      RandomGenerator& generator) {
    if (const auto property = document.custom.find(std::string(name)); property != document.custom.end()) {
        if (std::optional<std::string> value =
                typed_value(custom_type_kind(property->second.vt_type), generator)) {
            return value;
        }
    }
    const std::string lower = to_lower_unicode(name);
    if (lower == "ksoproductbuildver") return random_build_version(generator);
    if (lower == "ksotemplatedocersaverecord") return random_docer_record(generator);
    if (contains(lower, "icv")) return prebuilt.custom_icv;
    if (contains(lower, "cro")) return prebuilt.custom_cro;
    if (contains(lower, "kso") && contains(lower, "build")) return prebuilt.custom_build_version;
    if (contains(lower, "template") && contains(lower, "docer")) return prebuilt.custom_docer_record;
    if (contains(lower, "create") && !contains(lower, "creator")) return prebuilt.custom_create_date;
    if (contains(lower, "save") || contains(lower, "last")) return prebuilt.custom_save_date;
    if (contains(lower, "creator") || contains(lower, "author")) return prebuilt.custom_author;
    if (contains(lower, "usr") || contains(lower, "user")) return prebuilt.custom_user;
    return random_pseudo_word(generator, 8);
}

}  // namespace

void fill_random_values(FieldTextMap& edit_buffers, const DocumentMetadata& document) {
    GeneratorOptions options;
    options.name_config = default_name_config();
    options.chinese_name_probability = k_chinese_name_probability;
    options.generate_core = true;
    options.generate_app = true;
    options.generate_custom = true;
    const GeneratedMetadata prebuilt = generate_metadata(options);
    // A generator of its own for the values drawn afresh for each key.
    RandomGenerator generator = new_generator(k_chinese_name_probability, default_name_config());

    // Only the keys are used; the document values that come with them are not.
    for (const auto& field : collect_field_values(edit_buffers, document)) {
        const std::string& key = field.first;
        std::optional<std::string> value;
        if (std::string_view(key).starts_with(k_custom_prefix)) {
            value = custom_value(std::string_view(key).substr(k_custom_prefix.size()), document, prebuilt,
                                 generator);
        } else {
            value = fixed_key_value(key, prebuilt, generator);
        }
        if (value) {
            edit_buffers[key] = std::move(*value);
        }
    }
}

}  // namespace dovrelle

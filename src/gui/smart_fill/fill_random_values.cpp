#include "gui/smart_fill/fill_random_values.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/fixed_fields.hpp"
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
constexpr std::string_view k_total_time_key = "app.total_time";

[[nodiscard]] bool contains(std::string_view text, std::string_view word) {
    return text.find(word) != std::string_view::npos;
}

// The generated core and app values in the records the field table reads; the counts, the
// security value and the flags stay absent, so their keys keep their texts.
[[nodiscard]] DocumentMetadata generated_fields(const GeneratedMetadata& prebuilt) {
    DocumentMetadata generated;
    CoreProperties& core = generated.core;
    core.title = prebuilt.title;
    core.creator = prebuilt.creator;
    core.last_modified_by = prebuilt.last_modified_by;
    if (prebuilt.revision) {
        core.revision = static_cast<std::int32_t>(*prebuilt.revision);
    }
    core.created = prebuilt.created;
    core.modified = prebuilt.modified;
    AppProperties& app = generated.app;
    app.application = prebuilt.application;
    app.app_version = prebuilt.app_version;
    app.company = prebuilt.company;
    app.template_ = prebuilt.template_;
    return generated;
}

// The value of a fixed field: the generated one, or for the total time one drawn afresh.
[[nodiscard]] std::optional<std::string> fixed_value(const FixedField& field,
                                                     const DocumentMetadata& generated,
                                                     RandomGenerator& generator) {
    if (field.key == k_total_time_key) {
        return std::to_string(random_int(generator, 20, 500));
    }
    return fixed_field_text(generated, field);
}

// "{" 8-4-4-4-12 upper-case hex digits "}".
[[nodiscard]] std::string random_braced_guid(RandomGenerator& generator) {
    std::string guid = "{";
    for (const std::size_t group : {8, 4, 4, 4, 12}) {
        if (guid.size() > 1) {
            guid += '-';
        }
        push_random_upper_hex(generator, guid, group);
    }
    guid += '}';
    return guid;
}

// A value of a typed kind: the numbers are whole and small, so they fit every number type (an i1
// as well as an r8 or a cy). Nothing for the kinds that take any text or that cannot be edited.
[[nodiscard]] std::optional<std::string> typed_value(CustomTypeKind kind, RandomGenerator& generator) {
    switch (kind) {
        case CustomTypeKind::Text:
        case CustomTypeKind::Unknown:
            return std::nullopt;
        case CustomTypeKind::Whole:
        case CustomTypeKind::Number:
        case CustomTypeKind::Currency:
            return std::to_string(random_int(generator, 1, 100));
        case CustomTypeKind::Boolean:
            return random_chance(generator, 0.5) ? "true" : "false";
        case CustomTypeKind::DateTime:
            return random_custom_create_date(generator);
        case CustomTypeKind::Guid:
            return random_braced_guid(generator);
        case CustomTypeKind::ErrorCode: {
            std::string code = "0x";
            push_random_upper_hex(generator, code, 8);
            return code;
        }
    }
    return std::nullopt;
}

// The value of a custom property: one of its type for a typed property, else by its name, where
// the first rule that holds decides. Nothing for a property of a type that cannot be edited.
[[nodiscard]] std::optional<std::string> custom_value(std::string_view name, const DocumentMetadata& document,
                                                      const GeneratedMetadata& prebuilt,
                                                      RandomGenerator& generator) {
    if (const auto property = document.custom.find(std::string(name)); property != document.custom.end()) {
        const CustomTypeKind kind = custom_type_kind(property->second.vt_type);
        if (kind != CustomTypeKind::Text) {
            return typed_value(kind, generator);
        }
    }
    const std::string lower = to_lower_unicode(name);
    if (lower == "ksoproductbuildver") {
        return random_build_version(generator);
    }
    if (lower == "ksotemplatedocersaverecord") {
        return random_docer_record(generator);
    }
    if (contains(lower, "icv")) {
        return prebuilt.custom_icv;
    }
    if (contains(lower, "cro")) {
        return prebuilt.custom_cro;
    }
    if (contains(lower, "kso") && contains(lower, "build")) {
        return prebuilt.custom_build_version;
    }
    if (contains(lower, "template") && contains(lower, "docer")) {
        return prebuilt.custom_docer_record;
    }
    if (contains(lower, "create") && !contains(lower, "creator")) {
        return prebuilt.custom_create_date;
    }
    if (contains(lower, "save") || contains(lower, "last")) {
        return prebuilt.custom_save_date;
    }
    if (contains(lower, "creator") || contains(lower, "author")) {
        return prebuilt.custom_author;
    }
    if (contains(lower, "usr") || contains(lower, "user")) {
        return prebuilt.custom_user;
    }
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
    const DocumentMetadata generated = generated_fields(prebuilt);
    // A generator of its own for the values drawn afresh for each key.
    RandomGenerator generator = new_generator(k_chinese_name_probability, default_name_config());

    // Only the keys are used; the document values that come with them are not.
    for (const auto& field : collect_field_values(edit_buffers, document)) {
        const std::string& key = field.first;
        std::optional<std::string> value;
        if (std::string_view(key).starts_with(k_custom_key_prefix)) {
            value = custom_value(std::string_view(key).substr(k_custom_key_prefix.size()), document, prebuilt,
                                 generator);
        } else if (const FixedField* fixed = find_fixed_field(key)) {
            value = fixed_value(*fixed, generated, generator);
        }
        if (value) {
            edit_buffers[key] = std::move(*value);
        }
    }
}

}  // namespace dovrelle

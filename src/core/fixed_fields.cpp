#include "core/fixed_fields.hpp"

#include <array>
#include <type_traits>

#include "core/value_text.hpp"

namespace dovrelle {

namespace {

using C = CoreProperties;
using A = AppProperties;

constexpr std::array<FixedField, 21> k_fields{{
    {"core.title", FieldGroup::Core, FieldKind::Text, &C::title},
    {"core.creator", FieldGroup::Core, FieldKind::Text, &C::creator},
    {"core.last_modified_by", FieldGroup::Core, FieldKind::Text, &C::last_modified_by},
    {"core.revision", FieldGroup::Core, FieldKind::Integer, &C::revision, 1'000'000},
    {"core.created", FieldGroup::Core, FieldKind::Text, &C::created},
    {"core.modified", FieldGroup::Core, FieldKind::Text, &C::modified},
    {"app.application", FieldGroup::App, FieldKind::Text, &A::application},
    {"app.app_version", FieldGroup::App, FieldKind::Text, &A::app_version},
    {"app.company", FieldGroup::App, FieldKind::Text, &A::company},
    {"app.template", FieldGroup::App, FieldKind::Text, &A::template_},
    {"app.pages", FieldGroup::App, FieldKind::Integer, &A::pages, 100'000},
    {"app.words", FieldGroup::App, FieldKind::Integer, &A::words, 10'000'000},
    {"app.characters", FieldGroup::App, FieldKind::Integer, &A::characters, 100'000'000},
    {"app.characters_with_spaces", FieldGroup::App, FieldKind::Integer, &A::characters_with_spaces,
     100'000'000},
    {"app.lines", FieldGroup::App, FieldKind::Integer, &A::lines, 10'000'000},
    {"app.paragraphs", FieldGroup::App, FieldKind::Integer, &A::paragraphs, 1'000'000},
    {"app.total_time", FieldGroup::App, FieldKind::Integer, &A::total_time, 100'000},
    {"app.doc_security", FieldGroup::App, FieldKind::Integer, &A::doc_security, 10},
    {"app.links_up_to_date", FieldGroup::App, FieldKind::Boolean, &A::links_up_to_date},
    {"app.scale_crop", FieldGroup::App, FieldKind::Boolean, &A::scale_crop},
    {"app.shared_doc", FieldGroup::App, FieldKind::Boolean, &A::shared_doc},
}};

// Calls visit with the record member the field names, inside the record of its group.
template <class Core, class App, class Visit>
decltype(auto) visit_member(Core& core, App& app, const FixedField& field, Visit&& visit) {
    return std::visit(
        [&](auto member) -> decltype(auto) {
            if constexpr (std::is_invocable_v<decltype(member), Core&>) {
                return visit(core.*member);
            } else {
                return visit(app.*member);
            }
        },
        field.member);
}

}  // namespace

std::span<const FixedField> fixed_fields() { return k_fields; }

const FixedField* find_fixed_field(std::string_view key) {
    for (const FixedField& field : k_fields) {
        if (field.key == key) {
            return &field;
        }
    }
    return nullptr;
}

std::optional<std::string> fixed_field_text(const DocumentMetadata& document, const FixedField& field) {
    return visit_member(document.core, document.app, field,
                        [](const auto& value) -> std::optional<std::string> {
                            if (!value) {
                                return std::nullopt;
                            }
                            using Value = std::remove_cvref_t<decltype(*value)>;
                            if constexpr (std::is_same_v<Value, std::string>) {
                                return *value;
                            } else if constexpr (std::is_same_v<Value, bool>) {
                                return std::string(*value ? "true" : "false");
                            } else {
                                return std::to_string(*value);
                            }
                        });
}

bool set_fixed_field(CoreProperties& core, AppProperties& app, const FixedField& field,
                     std::string_view text) {
    return visit_member(core, app, field, [text](auto& value) {
        using Value = typename std::remove_cvref_t<decltype(value)>::value_type;
        if constexpr (std::is_same_v<Value, std::string>) {
            value = std::string(text);
            return true;
        } else {
            std::optional<Value> parsed;
            if constexpr (std::is_same_v<Value, bool>) {
                parsed = parse_bool_text(text);
            } else {
                parsed = parse_int32_text(text);
            }
            if (!parsed) {
                return false;
            }
            value = *parsed;
            return true;
        }
    });
}

void clear_fixed_field(CoreProperties& core, AppProperties& app, const FixedField& field) {
    visit_member(core, app, field, [](auto& value) { value.reset(); });
}

}  // namespace dovrelle

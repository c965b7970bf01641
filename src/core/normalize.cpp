#include "core/normalize.hpp"

#include <optional>

#include "core/document.hpp"
#include "core/fixed_fields.hpp"
#include "core/rfc3339.hpp"
#include "core/text.hpp"
#include "core/value_checks.hpp"

namespace dovrelle {

namespace {

void collapse_field(std::optional<std::string>& field) {
    if (field) {
        field = collapse_whitespace(*field);
    }
}

void normalize_date_field(std::optional<std::string>& field) {
    if (!field) {
        return;
    }
    if (auto normalized = normalize_datetime(*field)) {
        field = std::move(*normalized);
    }
}

}  // namespace

std::string collapse_whitespace(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const std::string_view piece : split_unicode_whitespace(text)) {
        if (!out.empty()) {
            out.push_back(' ');
        }
        out.append(piece);
    }
    return out;
}

std::expected<std::string, std::string> normalize_datetime(std::string_view text) {
    auto fields = read_rfc3339(text);
    if (!fields) {
        fields = read_library_datetime(text);
    }
    if (!fields) {
        return std::unexpected("Unable to parse datetime: " + std::string(text));
    }
    return write_rfc3339(*fields);
}

void DocumentMetadata::normalize() {
    collapse_field(core.title);
    collapse_field(core.creator);
    collapse_field(core.last_modified_by);
    collapse_field(app.application);
    collapse_field(app.company);
    collapse_field(app.template_);

    normalize_date_field(core.created);
    normalize_date_field(core.modified);

    // A count outside its plausible range is dropped, by the same rule the editor checks typed values with.
    for (const FixedField& field : fixed_fields()) {
        if (field.kind != FieldKind::Integer) {
            continue;
        }
        const auto text = fixed_field_text(*this, field);
        if (text && fixed_value_problem(field, *text)) {
            clear_fixed_field(core, app, field);
        }
    }
}

}  // namespace dovrelle

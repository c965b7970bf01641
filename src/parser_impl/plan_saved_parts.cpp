#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/fixed_fields.hpp"
#include "parser_impl/entry_reader.hpp"
#include "parser_impl/package_parts.hpp"
#include "parser_impl/saved_parts.hpp"
#include "parser_writer/app/app_writer.hpp"
#include "parser_writer/core/core_writer.hpp"
#include "parser_writer/custom/custom_writer.hpp"
#include "parser_xml/xml_escape.hpp"

namespace dovrelle {

namespace {

// A reader error of a part is reported with the part's name, so the user knows which one it is.
DocxError naming_the_part(DocxError error, std::string_view part, std::string_view failure) {
    if (error.kind() != DocxErrorKind::Xml) {
        return error;
    }
    return DocxError::xml(fmt::format("{} {}: {}", part, failure, error.payload()));
}

Error naming_the_part(Error error, std::string_view part, std::string_view failure) {
    if (!error.docx()) {
        return error;
    }
    return naming_the_part(*error.docx(), part, failure);
}

std::string non_xml_char_problem(std::string_view what, std::string_view text) {
    if (const auto c = first_non_xml_char(text)) {
        return fmt::format("{} holds U+{:04X}, a character XML cannot store", what,
                           static_cast<std::uint32_t>(*c));
    }
    return {};
}

// Written out, a character XML cannot hold would leave a part that every other reader rejects.
Result<void> check_storable_texts(const MetadataUpdate& update) {
    DocumentMetadata edited;
    edited.core = update.core.value_or(CoreProperties{});
    edited.app = update.app.value_or(AppProperties{});
    for (const FixedField& field : fixed_fields()) {
        const auto text = fixed_field_text(edited, field);
        if (const std::string problem = non_xml_char_problem("it", text.value_or("")); !problem.empty()) {
            return std::unexpected(Error::plain(fmt::format("Cannot save {}: {}", field.key, problem)));
        }
    }
    for (const auto& [name, edit] : update.custom) {
        std::string problem = non_xml_char_problem("its name", name);
        if (problem.empty()) {
            problem = non_xml_char_problem("its value", edit.value);
        }
        if (!problem.empty()) {
            return std::unexpected(
                Error::plain(fmt::format("Cannot save custom property {:?}: {}", name, problem)));
        }
    }
    return {};
}

// The package saving adds no part, so custom edits on a package without one are refused by name.
Error no_custom_part(const MetadataUpdate& update) {
    std::vector<std::string> names;
    names.reserve(update.custom.size());
    for (const auto& [name, edit] : update.custom) {
        names.push_back(fmt::format("{:?}", name));
    }
    std::sort(names.begin(), names.end());
    return Error::plain(fmt::format("Cannot save custom {} {}: the document has no {} to hold {}",
                                    names.size() == 1 ? "property" : "properties", fmt::join(names, ", "),
                                    k_custom_part, names.size() == 1 ? "it" : "them"));
}

// A refusal to edit the part in place names the part itself; a reader failure is named here.
Error naming_the_custom_part(Error error) {
    if (error.docx() && error.docx()->payload().starts_with(k_custom_part)) {
        return error;
    }
    return naming_the_part(std::move(error), k_custom_part, "cannot be read in full");
}

}  // namespace

Result<SavedParts> plan_saved_parts(const ZipArchive& source, const MetadataUpdate& update) {
    auto core = read_required_part(source, k_core_part);
    if (!core) {
        return std::unexpected(std::move(core.error()));
    }
    auto app = read_required_part(source, k_app_part);
    if (!app) {
        return std::unexpected(std::move(app.error()));
    }

    if (auto storable = check_storable_texts(update); !storable) {
        return std::unexpected(std::move(storable.error()));
    }

    SavedParts parts;
    auto new_core = write_core_xml(*core, update);
    if (!new_core) {
        return std::unexpected(
            naming_the_part(std::move(new_core.error()), k_core_part, "cannot be rewritten"));
    }
    parts.core = std::move(*new_core);
    auto new_app = write_app_xml(*app, update);
    if (!new_app) {
        return std::unexpected(
            naming_the_part(std::move(new_app.error()), k_app_part, "cannot be rewritten"));
    }
    parts.app = std::move(*new_app);

    if (!update.custom.empty()) {
        auto custom = read_required_part(source, k_custom_part);
        if (!custom) {
            // Without a custom part the edits have nothing to land in; reporting them saved would
            // claim what the file never gets. A part that is there but cannot be read (not UTF-8,
            // oversized) must not be replaced either: that would drop every property never touched.
            return std::unexpected(custom.error().kind() == DocxErrorKind::MissingPart
                                       ? no_custom_part(update)
                                       : Error(std::move(custom.error())));
        }
        auto merged = merge_custom_xml(*custom, update.custom);
        if (!merged) {
            return std::unexpected(naming_the_custom_part(std::move(merged.error())));
        }
        parts.custom = std::move(*merged);
    }

    // Opening each entry up front turns an encrypted entry or an unknown method into a failure
    // before the backup and the copy. It is a pass of its own because libzip keeps every source it
    // hands out for an archive in a list it searches on each close: opened between the copies,
    // whose sources live until the archive is written, that search grows with every entry and a
    // package of thousands of entries costs quadratic time.
    for (std::uint64_t index = 0; index < source.entry_count(); ++index) {
        if (auto opened = EntryReader::open(source, index); !opened) {
            return std::unexpected(std::move(opened.error()));
        }
    }
    return parts;
}

}  // namespace dovrelle

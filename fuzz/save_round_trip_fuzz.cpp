// A save round trip over arbitrary packages. A package that loads is saved with an update derived
// from its bytes (every field and custom property the load found, with values that fit their
// types); then either the save succeeded, the result loads, and every field and property the first
// load found now holds the update's value, or the save failed and the file is byte for byte what it
// was. Either way no temporary file remains.
#include <fmt/format.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "core/load.hpp"
#include "core/save.hpp"
#include "core/text.hpp"
#include "core/value_checks.hpp"
#include "parser_impl/package_parts.hpp"
#include "parser_xml/local_name.hpp"
#include "parser_xml/xml_escape.hpp"
#include "parser_xml/xml_reader.hpp"
#include "support/fuzz_files.hpp"

namespace {

using dovrelle::fuzz::property_failed;

// Local names whose text the loader and the rewrite read differently: a text that follows an end
// tag counts, for the loader, towards the element started last, while the rewrite leaves it alone.
std::set<std::string> ambiguous_names(std::string_view xml) {
    std::set<std::string> names;
    dovrelle::XmlReader reader(xml);
    std::string current;
    bool after_end = false;
    for (;;) {
        auto event = reader.next();
        if (!event || event->kind == dovrelle::XmlEventKind::Eof) {
            return names;
        }
        switch (event->kind) {
            case dovrelle::XmlEventKind::Start:
                current = dovrelle::local_name(event->name);
                after_end = false;
                break;
            case dovrelle::XmlEventKind::End:
                after_end = true;
                break;
            case dovrelle::XmlEventKind::Text:
                if (auto text = dovrelle::unescape_xml(event->raw);
                    after_end && text && !dovrelle::trim_unicode_whitespace(*text).empty()) {
                    names.insert(current);
                }
                break;
            default:
                break;
        }
    }
}

std::string part_text(const std::filesystem::path& path, const char* name) {
    auto archive = dovrelle::ZipArchive::open(path);
    if (!archive) {
        return {};
    }
    auto text = dovrelle::read_optional_part(*archive, name);
    return text && *text ? **text : std::string();
}

bool has_warning(const dovrelle::DocumentMetadata& doc, std::string_view part) {
    for (const auto& warning : doc.warnings) {
        if (warning.find(part) != std::string::npos) {
            return true;
        }
    }
    return false;
}

// A value the loader keeps exactly as written and that fits the type the property was read with.
// A value of the property's own type, or nothing for a type whose values cannot be edited.
std::optional<std::string> fitting_value(std::string_view type, const std::string& tag) {
    using dovrelle::CustomTypeKind;
    switch (dovrelle::custom_type_kind(type)) {
        case CustomTypeKind::Whole:
            return "42";
        case CustomTypeKind::Boolean:
            return "true";
        case CustomTypeKind::Number:
        case CustomTypeKind::Currency:
            return "1.5";
        case CustomTypeKind::DateTime:
            return "2001-02-03T04:05:06Z";
        case CustomTypeKind::Guid:
            return "{00020906-0000-0000-C000-000000000046}";
        case CustomTypeKind::ErrorCode:
            return "0x80004005";
        case CustomTypeKind::Unknown:
            return std::nullopt;
        case CustomTypeKind::Text:
            break;
    }
    return "value-" + tag;
}

template <class T>
void expect_field(const std::optional<T>& before, const std::optional<T>& wanted,
                  const std::optional<T>& after, const std::set<std::string>& ambiguous,
                  const char* element) {
    if (!before || ambiguous.contains(element)) {
        return;
    }
    if (after != wanted) {
        property_failed(element);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const auto& folder = dovrelle::fuzz::scratch_folder();
    const auto path = folder / "document.docx";
    if (!dovrelle::fuzz::write_bytes(path, bytes)) {
        property_failed("cannot write the input file");
    }
    auto before = dovrelle::load_document(path);
    if (!before) {
        return 0;
    }

    // Values the loader keeps exactly as written: no white space, in range, a normalised date.
    const std::uint64_t hash = dovrelle::fuzz::input_hash(data, size);
    const std::string tag = fmt::format("{:x}", hash & 0xFFFFFF);
    dovrelle::MetadataUpdate update;
    auto& core = update.core.emplace();
    core.title = "title-" + tag;
    core.creator = "creator-" + tag;
    core.last_modified_by = "editor-" + tag;
    core.revision = static_cast<std::int32_t>(hash % 1000);
    core.created = fmt::format("20{:02}-01-02T03:04:05+08:00", hash % 100);
    core.modified = fmt::format("2001-{:02}-03T04:05:06.500+00:00", 1 + hash % 12);
    auto& app = update.app.emplace();
    app.application = "app-" + tag;
    app.company = "company-" + tag;
    app.template_ = "template-" + tag;
    app.pages = static_cast<std::int32_t>(hash % 500);
    app.words = static_cast<std::int32_t>(hash % 7000);
    app.doc_security = static_cast<std::int32_t>(hash % 11);
    app.shared_doc = (hash & 1) != 0;
    for (const auto& [name, property] : before->custom) {
        if (auto value = fitting_value(property.vt_type, tag)) {
            update.custom[name].value = std::move(*value);
        }
    }
    update.custom["fuzz-added"].value = "added-" + tag;

    const auto saved = dovrelle::save_document(path, update, dovrelle::SaveOptions{});
    if (dovrelle::fuzz::names_in(folder) != std::set<std::string>{"document.docx"}) {
        property_failed("a stray file was left beside the document");
    }
    if (!saved) {
        if (dovrelle::fuzz::read_bytes(path) != bytes) {
            property_failed("a failed save changed the document");
        }
        return 0;
    }
    auto after = dovrelle::load_document(path);
    if (!after) {
        property_failed("the saved document does not load");
    }

    if (!has_warning(*before, "core.xml")) {
        const auto ambiguous = ambiguous_names(part_text(path, dovrelle::k_core_part));
        expect_field(before->core.title, core.title, after->core.title, ambiguous, "title");
        expect_field(before->core.creator, core.creator, after->core.creator, ambiguous, "creator");
        expect_field(before->core.last_modified_by, core.last_modified_by, after->core.last_modified_by,
                     ambiguous, "lastModifiedBy");
        expect_field(before->core.revision, core.revision, after->core.revision, ambiguous, "revision");
        expect_field(before->core.created, core.created, after->core.created, ambiguous, "created");
        expect_field(before->core.modified, core.modified, after->core.modified, ambiguous, "modified");
    }
    if (!has_warning(*before, "app.xml")) {
        const auto ambiguous = ambiguous_names(part_text(path, dovrelle::k_app_part));
        expect_field(before->app.application, app.application, after->app.application, ambiguous,
                     "Application");
        expect_field(before->app.company, app.company, after->app.company, ambiguous, "Company");
        expect_field(before->app.template_, app.template_, after->app.template_, ambiguous, "Template");
        expect_field(before->app.pages, app.pages, after->app.pages, ambiguous, "Pages");
        expect_field(before->app.words, app.words, after->app.words, ambiguous, "Words");
        expect_field(before->app.doc_security, app.doc_security, after->app.doc_security, ambiguous,
                     "DocSecurity");
        expect_field(before->app.shared_doc, app.shared_doc, after->app.shared_doc, ambiguous, "SharedDoc");
    }
    if (!has_warning(*before, "custom.xml")) {
        // Every name the editor showed shows its edit, duplicates included.
        for (const auto& [name, property] : before->custom) {
            const auto edit = update.custom.find(name);
            if (edit == update.custom.end()) {
                continue;  // a type whose values cannot be edited was left alone
            }
            const auto found = after->custom.find(name);
            if (found == after->custom.end() ||
                dovrelle::custom_value_text(found->second.value) != edit->second.value) {
                property_failed("an edited custom property");
            }
        }
    }
    return 0;
}

// merge_custom_xml and build_custom_xml over arbitrary parts and edits. A merged part reads with
// the strict custom parser; what the loader showed under every name the edits leave alone it shows
// again; an edited name shows the edit's value; every byte outside the properties, and every
// property the edits do not name but for its pid, stays as it was; merging the same edits into it
// again gives the same bytes. A merge refuses only a part it cannot read in full or edit in place,
// or an edit that cannot land as asked.
#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/text.hpp"
#include "core/update.hpp"
#include "core/value_text.hpp"
#include "parser_parts/custom/custom_part.hpp"
#include "parser_parts/custom/property_name.hpp"
#include "parser_writer/custom/custom_layout.hpp"
#include "parser_writer/custom/custom_writer.hpp"
#include "parser_writer/custom/existing_properties.hpp"
#include "parser_writer/exact_escape.hpp"
#include "parser_writer/splices.hpp"
#include "parser_xml/xml_attributes.hpp"
#include "parser_xml/xml_escape.hpp"
#include "parser_xml/xml_namespaces.hpp"
#include "parser_xml/xml_reader.hpp"
#include "support/fuzz_files.hpp"

namespace {

using dovrelle::fuzz::property_failed;

// Types come from the file or from the standard's list; the editor never sets one.
constexpr std::array<const char*, 6> k_types{"lpwstr", "i4", "bool", "filetime", "r8", "lpstr"};

// Whether the loader would store the value: it is not blank.
bool shows(std::string_view value) { return !dovrelle::trim_unicode_whitespace(value).empty(); }

// The text form the loader gives a value written by the merge and read back as `type`.
std::string shown_text(std::string_view value, std::string_view type) {
    const std::string escaped = dovrelle::exact_text(value);
    const std::string text = dovrelle::unescape_xml(dovrelle::trim_xml_whitespace(escaped)).value_or("");
    if (type == "i4" || type == "int") {
        if (const auto number = dovrelle::parse_int64_text(text)) {
            return std::to_string(*number);
        }
    } else if (type == "bool") {
        if (const auto flag = dovrelle::parse_bool_text(text)) {
            return *flag ? "true" : "false";
        }
    }
    return text;
}

dovrelle::DocumentMetadata strictly_read(std::string_view part, const char* what) {
    dovrelle::DocumentMetadata doc;
    if (!dovrelle::parse_custom_xml_strict(part, doc)) {
        property_failed(what);
    }
    return doc;
}

// A part split at its properties: the bytes outside them, and each property the edits do not name
// with its pid attribute taken out (the one thing the merge may change in it).
struct SplitPart {
    std::string outside;
    std::vector<std::string> untouched;
};

std::string without_pid(std::string_view property, const dovrelle::XmlEvent& tag) {
    std::string bytes(property);
    if (const auto pid = dovrelle::find_attribute(tag, "pid")) {
        // From the blank before the key to the closing quotation mark.
        const auto from = static_cast<std::size_t>(pid->key.data() - tag.raw.data()) - 1;
        const auto to = static_cast<std::size_t>(pid->value.data() - tag.raw.data()) + pid->value.size() + 1;
        bytes.erase(from, to - from);
    }
    return bytes;
}

// Properties are found on their own here: elements named property in the custom-properties
// namespace, the outermost where one holds another.
SplitPart split_part(std::string_view part, const dovrelle::MetadataUpdate& update) {
    SplitPart split;
    dovrelle::XmlReader reader(part);
    dovrelle::XmlNamespaceScope scope;
    std::size_t copied = 0;
    std::size_t depth = 0;
    std::size_t property_depth = 0;
    dovrelle::XmlEvent property_tag;
    const auto finish = [&](std::size_t end) {
        const auto name = dovrelle::custom_property_name(property_tag);
        if (!name || !update.custom.contains(*name)) {
            split.untouched.push_back(without_pid(part.substr(copied, end - copied), property_tag));
        }
        copied = end;
        property_depth = 0;
    };
    for (auto event = reader.next(); event && event->kind != dovrelle::XmlEventKind::Eof;
         event = reader.next()) {
        scope.track(*event);
        const std::size_t end = event->offset + event->raw.size();
        if (event->kind == dovrelle::XmlEventKind::End) {
            if (property_depth == depth) {
                finish(end);
            }
            --depth;
            continue;
        }
        if (event->kind != dovrelle::XmlEventKind::Start && event->kind != dovrelle::XmlEventKind::Empty) {
            continue;
        }
        const auto name = scope.element_name(event->name);
        if (property_depth == 0 && name && name->local == "property" &&
            dovrelle::is_custom_properties_ns(name->uri)) {
            split.outside.append(part.substr(copied, event->offset - copied));
            copied = event->offset;
            property_tag = *event;
            property_depth = depth + 1;
            if (event->kind == dovrelle::XmlEventKind::Empty) {
                finish(end);
            }
        }
        if (event->kind == dovrelle::XmlEventKind::Start) {
            ++depth;
        }
    }
    split.outside.append(part.substr(copied));
    return split;
}

// The merge keeps every byte outside the properties; a self-closing root it opened is the one
// change it may make there.
void check_bytes_kept(std::string_view original, const std::string& merged,
                      const dovrelle::MetadataUpdate& update) {
    const SplitPart before = split_part(original, update);
    const SplitPart after = split_part(merged, update);
    if (before.untouched != after.untouched) {
        property_failed("a property the edits do not name changed beyond its pid");
    }
    if (before.outside == after.outside) {
        return;
    }
    const auto layout = dovrelle::read_custom_part(original);
    if (layout && layout->root && layout->root->tag.kind == dovrelle::XmlEventKind::Empty) {
        const dovrelle::Splice opened =
            dovrelle::open_empty_tag(layout->root->tag, "", layout->root->tag.name);
        if (split_part(dovrelle::apply_splices(original, {&opened, 1}), update).outside == after.outside) {
            return;
        }
    }
    property_failed("a byte outside the properties changed");
}

// What the merge takes each name to show: the last shown property of that name.
std::unordered_map<std::string, std::string> merge_view(std::string_view part) {
    std::unordered_map<std::string, std::string> shown;
    if (const auto layout = dovrelle::read_custom_part(part)) {
        for (const auto& property : layout->properties) {
            if (property.shown()) {
                shown.insert_or_assign(*property.name, *property.value);
            }
        }
    }
    return shown;
}

// Whether the loader shows every name of the part with the text the merge reads for it: what the
// editor shows is what an edit replaces.
bool reads_alike(std::string_view original, const dovrelle::DocumentMetadata& loaded) {
    const auto layout = dovrelle::read_custom_part(original);
    if (!layout) {
        return false;
    }
    const auto seen = merge_view(original);
    if (seen.size() != loaded.custom.size()) {
        return false;
    }
    for (const auto& [name, property] : loaded.custom) {
        const auto merge_saw = seen.find(name);
        if (merge_saw == seen.end() ||
            dovrelle::custom_value_text(property.value) != shown_text(merge_saw->second, property.vt_type)) {
            return false;
        }
    }
    return true;
}

void check_merged(std::string_view original, const std::string& merged,
                  const dovrelle::MetadataUpdate& update) {
    const auto before = strictly_read(original, "a part the merge read does not read strictly");
    const auto after = strictly_read(merged, "the generated part does not read");
    check_bytes_kept(original, merged, update);
    for (const auto& [name, property] : before.custom) {
        if (update.custom.contains(name)) {
            continue;
        }
        const auto kept = after.custom.find(name);
        if (kept == after.custom.end() || kept->second != property) {
            property_failed("an untouched property changed");
        }
    }
    // Both read names, types and values by the same rules, but on a part that is not well-formed
    // (a quotation mark that a tag's end ignores, attributes given twice) they can still part ways;
    // there the edits are checked against the merge's own reading alone.
    const bool loader_agrees = reads_alike(original, before);
    const auto merged_view = merge_view(merged);
    for (const auto& [name, entry] : update.custom) {
        const std::string written =
            dovrelle::unescape_xml(dovrelle::trim_xml_whitespace(dovrelle::exact_text(entry.value)))
                .value_or("");
        if (!shows(written)) {
            continue;
        }
        const auto landed = merged_view.find(name);
        if (landed == merged_view.end() || landed->second != written) {
            property_failed("the merge does not read the edit where it put it");
        }
        if (!loader_agrees) {
            continue;
        }
        const auto edited = after.custom.find(name);
        if (edited == after.custom.end()) {
            property_failed("an edited property is missing");
        }
        if (dovrelle::custom_value_text(edited->second.value) !=
            shown_text(entry.value, edited->second.vt_type)) {
            property_failed("an edited property does not show the edit");
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    dovrelle::MetadataUpdate update;
    const int entries = input.ConsumeIntegralInRange(0, 3);
    for (int i = 0; i < entries; ++i) {
        dovrelle::CustomPropertyUpdate entry;
        std::string name = dovrelle::utf8_lossy(input.ConsumeRandomLengthString(16));
        entry.value = dovrelle::utf8_lossy(input.ConsumeRandomLengthString(24));
        if (input.ConsumeBool()) {
            entry.vt_type = k_types[input.ConsumeIntegralInRange<std::size_t>(0, k_types.size() - 1)];
        }
        update.custom.insert_or_assign(std::move(name), std::move(entry));
    }
    const std::string xml = input.ConsumeRemainingBytesAsString();
    if (!dovrelle::is_valid_utf8(xml)) {
        return 0;
    }

    const auto merged = dovrelle::merge_custom_xml(xml, update.custom);
    if (update.custom.empty()) {
        if (!merged || *merged != xml) {
            property_failed("an empty edit map changed the part");
        }
        if (dovrelle::build_custom_xml(update)) {
            property_failed("a part was built from no edits");
        }
        return 0;
    }
    if (!merged) {
        // The part is unreadable (Xml), or an edit names its property in saying why it cannot land.
        const auto& docx = merged.error().docx();
        if (docx ? docx->kind() != dovrelle::DocxErrorKind::Xml
                 : !merged.error().text().starts_with("Cannot ")) {
            property_failed("a merge failed for another reason");
        }
        return 0;
    }
    check_merged(xml, *merged, update);
    const auto again = dovrelle::merge_custom_xml(*merged, update.custom);
    if (!again || *again != *merged) {
        property_failed("merging the same edits twice changed the part");
    }

    const auto built = dovrelle::build_custom_xml(update);
    if (!built) {
        property_failed("no part was built from edits");
    }
    strictly_read(*built, "the built part does not read");
    return 0;
}

// merge_custom_xml and build_custom_xml over arbitrary parts and edits. A merged part reads with
// the strict custom parser; what the loader showed under every name the edits leave alone it shows
// again; an edited name shows the edit's value; merging the same edits into it again gives the same
// bytes. A merge refuses only a part it cannot read in full or an edit that cannot land as asked.
#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/text.hpp"
#include "core/update.hpp"
#include "core/value_text.hpp"
#include "parser_parts/custom/custom_part.hpp"
#include "parser_writer/custom/custom_writer.hpp"
#include "parser_writer/exact_escape.hpp"
#include "parser_xml/xml_escape.hpp"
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

void check_merged(std::string_view original, const std::string& merged,
                  const dovrelle::MetadataUpdate& update) {
    const auto before = strictly_read(original, "a part the merge read does not read strictly");
    const auto after = strictly_read(merged, "the generated part does not read");
    for (const auto& [name, property] : before.custom) {
        if (update.custom.contains(name)) {
            continue;
        }
        const auto kept = after.custom.find(name);
        if (kept == after.custom.end() || kept->second != property) {
            property_failed("an untouched property changed");
        }
    }
    for (const auto& [name, entry] : update.custom) {
        if (!shows(dovrelle::unescape_xml(dovrelle::trim_xml_whitespace(dovrelle::exact_text(entry.value)))
                       .value_or(""))) {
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

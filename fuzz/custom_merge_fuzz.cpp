// merge_custom_xml and build_custom_xml over arbitrary parts and edits: the generated part reads
// with the strict custom parser, holds every edited property whose value is not blank, and merging
// the same edits into it again gives the same bytes.
#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/text.hpp"
#include "core/update.hpp"
#include "parser_parts/custom/custom_part.hpp"
#include "parser_writer/custom/custom_writer.hpp"
#include "parser_xml/xml_reader.hpp"
#include "support/fuzz_files.hpp"

namespace {

using dovrelle::fuzz::property_failed;

// Types come from the file or from the standard's list; the editor never sets one.
constexpr std::array<const char*, 6> kTypes{"lpwstr", "i4", "bool", "filetime", "r8", "lpstr"};

void check_generated(const std::string& part, const dovrelle::MetadataUpdate& update) {
    dovrelle::DocumentMetadata doc;
    if (!dovrelle::parse_custom_xml_strict(part, doc)) property_failed("the generated part does not read");
    for (const auto& [name, entry] : update.custom) {
        if (dovrelle::trim_unicode_whitespace(entry.value).empty()) continue;
        if (!doc.custom.contains(name)) property_failed("an edited property is missing");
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
        if (input.ConsumeBool())
            entry.vt_type = kTypes[input.ConsumeIntegralInRange<std::size_t>(0, kTypes.size() - 1)];
        update.custom.insert_or_assign(std::move(name), std::move(entry));
    }
    const std::string xml = input.ConsumeRemainingBytesAsString();
    if (!dovrelle::is_valid_utf8(xml)) return 0;

    const std::string merged = dovrelle::merge_custom_xml(xml, update.custom);
    if (update.custom.empty()) {
        if (merged != xml) property_failed("an empty edit map changed the part");
        if (dovrelle::build_custom_xml(update)) property_failed("a part was built from no edits");
        return 0;
    }
    check_generated(merged, update);
    if (dovrelle::merge_custom_xml(merged, update.custom) != merged)
        property_failed("merging the same edits twice changed the part");

    const auto built = dovrelle::build_custom_xml(update);
    if (!built) property_failed("no part was built from edits");
    check_generated(*built, update);
    return 0;
}

// The core, app and custom part parsers over arbitrary text, then the normalisation: nothing
// crashes, the custom parser adds at most its two warnings, and the record keeps its invariants.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <variant>

#include "core/document.hpp"
#include "core/normalize.hpp"
#include "core/text.hpp"
#include "parser_parts/app/app_part.hpp"
#include "parser_parts/core/core_part.hpp"
#include "parser_parts/custom/custom_part.hpp"
#include "support/fuzz_files.hpp"

namespace {

using dovrelle::fuzz::property_failed;

void check_text(const std::optional<std::string>& text, bool collapsed) {
    if (!text) {
        return;
    }
    if (dovrelle::trim_unicode_whitespace(*text).empty()) {
        property_failed("a blank text was stored");
    }
    if (collapsed && dovrelle::collapse_whitespace(*text) != *text) {
        property_failed("whitespace not collapsed");
    }
}

void check_range(const std::optional<std::int32_t>& value, std::int32_t limit) {
    if (value && (*value < 0 || *value > limit)) {
        property_failed("a number outside its range survived");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    // The loader hands the parsers UTF-8 text only.
    if (!dovrelle::is_valid_utf8(text)) {
        return 0;
    }
    dovrelle::DocumentMetadata doc;
    (void)dovrelle::parse_core_xml(text, doc);
    (void)dovrelle::parse_app_xml(text, doc);
    dovrelle::parse_custom_xml(text, doc);
    if (doc.warnings.size() > 2) {
        property_failed("more than two custom warnings");
    }
    for (const auto& [name, property] : doc.custom) {
        if (const auto* value = std::get_if<std::string>(&property.value);
            value != nullptr && dovrelle::trim_unicode_whitespace(*value).empty()) {
            property_failed("a blank custom value was stored");
        }
    }

    doc.normalize();
    check_text(doc.core.title, true);
    check_text(doc.core.creator, true);
    check_text(doc.core.last_modified_by, true);
    check_text(doc.core.created, false);
    check_text(doc.core.modified, false);
    check_text(doc.app.application, true);
    check_text(doc.app.app_version, false);
    check_text(doc.app.company, true);
    check_text(doc.app.template_, true);
    check_range(doc.core.revision, 1000000);
    check_range(doc.app.pages, 100000);
    check_range(doc.app.words, 10000000);
    check_range(doc.app.characters, 100000000);
    check_range(doc.app.characters_with_spaces, 100000000);
    check_range(doc.app.lines, 10000000);
    check_range(doc.app.paragraphs, 1000000);
    check_range(doc.app.total_time, 100000);
    check_range(doc.app.doc_security, 10);
    return 0;
}

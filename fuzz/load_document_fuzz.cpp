// load_document of arbitrary bytes written to a file: it returns a record or an Io/Zip error, the
// record keeps its invariants, and the file is left as it was. The identity the window keeps for a
// later save is taken of it too: the same file gives the same identity, of its own size.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/load.hpp"
#include "core/save.hpp"
#include "core/text.hpp"
#include "support/fuzz_files.hpp"

namespace {

using dovrelle::fuzz::property_failed;

void check_text(const std::optional<std::string>& text) {
    if (text && dovrelle::trim_unicode_whitespace(*text).empty()) {
        property_failed("a blank text was loaded");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const auto path = dovrelle::fuzz::scratch_folder() / "input.docx";
    if (!dovrelle::fuzz::write_bytes(path, bytes)) {
        property_failed("cannot write the input file");
    }

    auto loaded = dovrelle::load_document(path);
    if (!loaded) {
        const auto& docx = loaded.error().docx();
        if (!docx ||
            (docx->kind() != dovrelle::DocxErrorKind::Io && docx->kind() != dovrelle::DocxErrorKind::Zip)) {
            property_failed("a load failed with something other than Io or Zip");
        }
    } else {
        if (loaded->format != "docx" || loaded->file_path != dovrelle::path_display_text(path)) {
            property_failed("path or format not set");
        }
        for (const auto* text : {&loaded->core.title, &loaded->core.creator, &loaded->core.last_modified_by,
                                 &loaded->core.created, &loaded->core.modified, &loaded->app.application,
                                 &loaded->app.app_version, &loaded->app.company, &loaded->app.template_}) {
            check_text(*text);
        }
        if (loaded->core.revision && (*loaded->core.revision < 0 || *loaded->core.revision > 1000000)) {
            property_failed("revision out of range");
        }
    }
    const auto identity = dovrelle::identify_file(path);
    if (!identity || identity->fingerprint.size != size || dovrelle::identify_file(path) != identity) {
        property_failed("the file's identity is missing, of another size, or differs between two takes");
    }
    if (dovrelle::fuzz::read_bytes(path) != bytes) {
        property_failed("the load changed the file");
    }
    return 0;
}

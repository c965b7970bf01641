#include "core/text.hpp"
#include "parser_impl/entry_reader.hpp"
#include "parser_impl/package_parts.hpp"
#include "parser_impl/save_steps.hpp"

namespace dovrelle {

DocxResult<std::string> read_required_part(const ZipArchive& archive, const std::string& name) {
    auto index = archive.locate(name);
    if (!index || !index->has_value()) {
        return std::unexpected(DocxError::missing_part(name));
    }
    auto reader = EntryReader::open(archive, **index);
    if (!reader) {
        return std::unexpected(DocxError::missing_part(name));
    }
    // The same ceiling as on load: a forged part must not exhaust memory during a save either.
    auto content = read_whole_entry(archive, **index, k_max_part_size);
    if (!content) {
        return std::unexpected(std::move(content.error()));
    }
    if (!is_valid_utf8(*content)) {
        return std::unexpected(DocxError::io("stream did not contain valid UTF-8"));
    }
    return std::move(*content);
}

}  // namespace dovrelle

#include "core/text.hpp"
#include "parser_impl/entry_reader.hpp"
#include "parser_impl/package_parts.hpp"

namespace dovrelle {

DocxResult<std::optional<std::string>> read_optional_part(const ZipArchive& archive,
                                                          const std::string& name) {
    auto index = archive.locate(name);
    if (!index) {
        return std::unexpected(std::move(index.error()));
    }
    if (!index->has_value()) {
        return std::optional<std::string>{};
    }
    auto content = read_whole_entry(archive, **index, k_max_part_size);
    if (!content) {
        return std::unexpected(std::move(content.error()));
    }
    if (!is_valid_utf8(*content)) {
        return std::unexpected(DocxError::io("stream did not contain valid UTF-8"));
    }
    return std::optional<std::string>(std::move(*content));
}

}  // namespace dovrelle

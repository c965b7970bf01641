#include "parser_impl/archive_writer.hpp"
#include "parser_impl/package_parts.hpp"
#include "parser_impl/save_steps.hpp"
#include "parser_impl/saved_parts.hpp"

namespace dovrelle {

DocxResult<void> write_archive(SaveContext& context, const SavedParts& parts) {
    const ZipArchive& source = context.archive;
    // The new texts live until finish(): libzip reads them only when it writes the archive.
    auto writer = ArchiveWriter::create(context.temp_file.fd());
    if (!writer) {
        return std::unexpected(std::move(writer.error()));
    }
    const std::uint64_t count = source.entry_count();
    for (std::uint64_t index = 0; index < count; ++index) {
        auto info = source.info(index);
        if (!info) {
            return std::unexpected(std::move(info.error()));
        }

        const std::string& name = info->name;
        DocxResult<void> added;
        if (name == k_app_part) {
            added = writer->add_text(name, parts.app);
        } else if (name == k_core_part) {
            added = writer->add_text(name, parts.core);
        } else if (name == k_custom_part && parts.custom) {
            added = writer->add_text(name, *parts.custom);
        } else {
            added = writer->add_copy(source, index, name);
        }
        if (!added) {
            return added;
        }
    }
    return writer->finish();
}

Result<void> write_archive(SaveContext& context, const MetadataUpdate& update) {
    auto parts = plan_saved_parts(context.archive, update);
    if (!parts) {
        return std::unexpected(std::move(parts.error()));
    }
    if (auto written = write_archive(context, *parts); !written) {
        return std::unexpected(std::move(written.error()));
    }
    return {};
}

}  // namespace dovrelle

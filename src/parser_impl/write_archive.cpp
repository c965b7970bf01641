#include <optional>

#include "parser_impl/archive_writer.hpp"
#include "parser_impl/entry_reader.hpp"
#include "parser_impl/package_parts.hpp"
#include "parser_impl/save_steps.hpp"
#include "parser_writer/app/app_writer.hpp"
#include "parser_writer/core/core_writer.hpp"
#include "parser_writer/custom/custom_writer.hpp"

namespace dovrelle {

DocxResult<void> write_archive(SaveContext& context, const MetadataUpdate& update) {
    const ZipArchive& source = context.archive;
    auto core = read_required_part(source, kCorePart);
    if (!core) return std::unexpected(std::move(core.error()));
    auto app = read_required_part(source, kAppPart);
    if (!app) return std::unexpected(std::move(app.error()));
    auto custom = read_required_part(source, kCustomPart);

    const std::string new_core = write_core_xml(*core, update);
    const std::string new_app = write_app_xml(*app, update);
    std::optional<std::string> new_custom;
    if (!update.custom.empty()) {
        // A custom part that is there but cannot be read (not UTF-8, oversized) must not be
        // replaced by one built from the edits alone: that would drop every property the user
        // never touched.
        if (!custom && custom.error().kind() != DocxErrorKind::MissingPart)
            return std::unexpected(std::move(custom.error()));
        new_custom = custom ? std::optional(merge_custom_xml(*custom, update.custom)) : build_custom_xml(update);
    }

    // The new texts live until finish(): libzip reads them only when it writes the archive.
    auto writer = ArchiveWriter::create(context.temp_file.fd());
    if (!writer) return std::unexpected(std::move(writer.error()));
    const std::uint64_t count = source.entry_count();
    // Opening each entry up front turns an encrypted entry or an unknown method into a failure
    // here, before anything is streamed. It is a pass of its own because libzip keeps every
    // source it hands out for an archive in a list it searches on each close: opened between
    // the copies, whose sources live until the archive is written, that search grows with
    // every entry and a package of thousands of entries costs quadratic time.
    for (std::uint64_t index = 0; index < count; ++index) {
        if (auto opened = EntryReader::open(source, index); !opened)
            return std::unexpected(std::move(opened.error()));
    }
    for (std::uint64_t index = 0; index < count; ++index) {
        auto info = source.info(index);
        if (!info) return std::unexpected(std::move(info.error()));

        const std::string& name = info->name;
        DocxResult<void> added;
        if (name == kAppPart) {
            added = writer->add_text(name, new_app);
        } else if (name == kCorePart) {
            added = writer->add_text(name, new_core);
        } else if (name == kCustomPart && new_custom) {
            added = writer->add_text(name, *new_custom);
        } else {
            added = writer->add_copy(source, index, name);
        }
        if (!added) return added;
    }
    return writer->finish();
}

}  // namespace dovrelle

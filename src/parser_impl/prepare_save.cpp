#include <fcntl.h>

#include <cerrno>
#include <system_error>

#include "parser_impl/entry_overlap.hpp"
#include "parser_impl/replace_permission.hpp"
#include "parser_impl/save_steps.hpp"

namespace dovrelle {

DocxResult<SaveContext> prepare_save(const std::filesystem::path& path,
                                     const std::optional<LoadedFile>& loaded) {
    auto document = open_document(path, loaded);
    if (!document) {
        return std::unexpected(std::move(document.error()));
    }
    if (auto allowed = check_may_replace(*document); !allowed) {
        return std::unexpected(std::move(allowed.error()));
    }

    // Every entry is streamed out of this archive: read it in large pieces. It reads its own
    // descriptor of the opened file, closed with it before the replace.
    UniqueFd source(::fcntl(document->file.get(), F_DUPFD_CLOEXEC, 0));
    if (!source.valid()) {
        return std::unexpected(DocxError::io(std::error_code(errno, std::generic_category())));
    }
    auto archive = ZipArchive::open(std::move(source), std::size_t{1} << 20);
    if (!archive) {
        return std::unexpected(std::move(archive.error()));
    }
    // Entries that share their bytes would each be written out in full.
    if (auto disjoint = check_entries_disjoint(*archive); !disjoint) {
        return std::unexpected(std::move(disjoint.error()));
    }

    auto temp = TempFile::create(document->folder.get(), document->folder_path);
    if (!temp) {
        return std::unexpected(std::move(temp.error()));
    }
    return SaveContext{path, std::move(*document), std::move(*temp), std::move(*archive)};
}

}  // namespace dovrelle

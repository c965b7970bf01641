#include <sys/stat.h>

#include <cerrno>
#include <system_error>

#include "parser_impl/file_sync.hpp"
#include "parser_impl/save_steps.hpp"

namespace dovrelle {

DocxResult<void> commit_save(SaveContext context) {
    {
        // Releases the document file before it is replaced.
        ZipArchive source = std::move(context.archive);
    }
    // The new file takes the document's permission bits and reaches the disk before it
    // replaces the document, so a crash leaves either the old or the whole new archive.
    if (::fchmod(context.temp_file.fd(), context.mode) != 0)
        return std::unexpected(DocxError::io(std::error_code(errno, std::generic_category())));
    if (auto synced = context.temp_file.sync_and_close(); !synced) return synced;
    if (const std::error_code failed = context.temp_file.persist(context.destination); failed)
        return std::unexpected(DocxError::temp_file("failed to persist temporary file: " + failed.message()));
    // The document is replaced at this point; a folder that cannot be flushed is not worth
    // failing over, since the rename itself has happened.
    (void)sync_folder(folder_of(context.destination));
    return {};
}

}  // namespace dovrelle

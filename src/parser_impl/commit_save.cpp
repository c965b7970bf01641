#include <system_error>

#include "parser_impl/file_identity.hpp"
#include "parser_impl/file_sync.hpp"
#include "parser_impl/save_steps.hpp"

namespace dovrelle {

DocxResult<void> commit_save(SaveContext context) {
    // The new file takes the document's owner, group, extended attributes and permission bits
    // (read from the document while it is still open), so the replace changes nobody's access.
    if (const std::error_code failed = copy_file_identity(context.archive.fd(), context.temp_file.fd());
        failed) {
        return std::unexpected(DocxError::io(failed));
    }
    {
        // Releases the document file before it is replaced.
        ZipArchive source = std::move(context.archive);
    }
    // The new archive reaches the disk before it replaces the document, so a crash leaves either
    // the old or the whole new archive.
    if (auto synced = context.temp_file.sync_and_close(); !synced) {
        return synced;
    }
    if (const std::error_code failed = context.temp_file.persist(context.destination); failed) {
        return std::unexpected(DocxError::temp_file("failed to persist temporary file: " + failed.message()));
    }
    // The document is replaced at this point; a folder that cannot be flushed is not worth
    // failing over, since the rename itself has happened.
    (void)sync_folder(folder_of(context.destination));
    return {};
}

}  // namespace dovrelle

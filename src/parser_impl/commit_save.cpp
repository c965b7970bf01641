#include <system_error>

#include "parser_impl/file_identity.hpp"
#include "parser_impl/file_sync.hpp"
#include "parser_impl/replace_document.hpp"
#include "parser_impl/save_steps.hpp"

namespace dovrelle {

DocxResult<void> commit_save(SaveContext context) {
    // The new file takes the document's owner, group, extended attributes and permission bits
    // (read from the opened document), so the replace changes nobody's access.
    if (const std::error_code failed =
            copy_file_identity(context.document.file.get(), context.temp_file.fd());
        failed) {
        return std::unexpected(DocxError::io(failed));
    }
    {
        // Releases the archive's hold on the document before it is replaced.
        ZipArchive source = std::move(context.archive);
    }
    // The new archive reaches the disk before it replaces the document, so a crash leaves either
    // the old or the whole new archive.
    if (auto synced = context.temp_file.sync_and_close(); !synced) {
        return synced;
    }
    if (auto replaced = replace_document(context.temp_file, context.document); !replaced) {
        return replaced;
    }
    // The document is replaced at this point; a folder that cannot be flushed is not worth
    // failing over, since the rename itself has happened.
    (void)sync_folder(context.temp_file.folder());
    return {};
}

}  // namespace dovrelle

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "parser_impl/entry_overlap.hpp"
#include "parser_impl/file_sync.hpp"
#include "parser_impl/save_steps.hpp"

namespace dovrelle {

DocxResult<SaveContext> prepare_save(const std::filesystem::path& path) {
    // A document opened through a symbolic link is saved into the file the link points to; the
    // link itself stays. Replacing the link's own name would cut it off from its target.
    std::error_code resolved_error;
    std::filesystem::path destination = std::filesystem::canonical(path, resolved_error);
    if (resolved_error) {
        return std::unexpected(DocxError::io(resolved_error));
    }

    // The rename below needs only a writable folder, so it would replace a document its user may
    // not write (a read-only file, someone else's in a shared folder): refuse what the system
    // would refuse to open for writing.
    if (::faccessat(AT_FDCWD, destination.c_str(), W_OK, AT_EACCESS) != 0) {
        return std::unexpected(DocxError::io(std::error_code(errno, std::generic_category())));
    }

    // Every entry is streamed out of this archive: read it in large pieces.
    auto archive = ZipArchive::open(destination, std::size_t{1} << 20);
    if (!archive) {
        return std::unexpected(std::move(archive.error()));
    }
    // Entries that share their bytes would each be written out in full.
    if (auto disjoint = check_entries_disjoint(*archive); !disjoint) {
        return std::unexpected(std::move(disjoint.error()));
    }

    if (!destination.has_filename() || !destination.has_parent_path()) {
        return std::unexpected(DocxError::invalid_docx("Invalid target path"));
    }

    auto temp = TempFile::create(folder_of(destination));
    if (!temp) {
        return std::unexpected(std::move(temp.error()));
    }

    return SaveContext{path, std::move(destination), std::move(*temp), std::move(*archive)};
}

}  // namespace dovrelle

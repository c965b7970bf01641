#include "parser_impl/opened_document.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <string>
#include <system_error>

#include "core/save.hpp"
#include "parser_impl/file_fingerprint.hpp"
#include "parser_impl/regular_file.hpp"

namespace dovrelle {

namespace {

std::error_code last_error() { return {errno, std::generic_category()}; }

FileId id_of(const struct stat& st) {
    return FileId{static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino)};
}

// Where the kernel says the open file lies, which no later change of the given path affects; the
// path resolved once more where /proc is not mounted (the entry check below catches a swap).
std::expected<std::filesystem::path, std::error_code> where_opened(int fd,
                                                                   const std::filesystem::path& path) {
    const std::string handle = "/proc/self/fd/" + std::to_string(fd);
    std::array<char, 4097> buffer{};
    const ssize_t length = ::readlink(handle.c_str(), buffer.data(), buffer.size());
    if (length > 0 && static_cast<std::size_t>(length) < buffer.size() && buffer[0] == '/') {
        return std::filesystem::path(std::string(buffer.data(), static_cast<std::size_t>(length)));
    }
    std::error_code failed;
    std::filesystem::path resolved = std::filesystem::canonical(path, failed);
    if (failed) {
        return std::unexpected(failed);
    }
    return resolved;
}

// Whether the opened file is the one the document was loaded from. Its device and inode tell where
// inode numbers name files; elsewhere, and where those numbers differ (a FUSE mount that forgot the
// node, or one that reconnected), what the load read of it decides.
std::expected<bool, std::error_code> is_loaded_file(const LoadedFile& loaded, int fd, const struct stat& st) {
    if (loaded.id == id_of(st) && inode_numbers_are_stable(fd)) {
        return true;
    }
    auto fingerprint = fingerprint_file(fd, st);
    if (!fingerprint) {
        return std::unexpected(fingerprint.error());
    }
    return *fingerprint == loaded.fingerprint;
}

}  // namespace

FileStamp stamp_of(const struct stat& st) {
    return FileStamp{id_of(st), static_cast<std::int64_t>(st.st_size),
                     static_cast<std::int64_t>(st.st_mtim.tv_sec),
                     static_cast<std::int64_t>(st.st_mtim.tv_nsec)};
}

DocxError changed_during_save() {
    return DocxError::io("the document was changed by another program during the save");
}

DocxResult<OpenedDocument> open_document(const std::filesystem::path& path,
                                         const std::optional<LoadedFile>& loaded) {
    // Links are followed once, here: a document opened through a link is saved into the file the
    // link points to, and every later step uses this descriptor, never the path.
    auto opened = open_regular_file(path);
    if (!opened) {
        return std::unexpected(DocxError::io(opened.error()));
    }
    OpenedDocument document;
    document.path = path;
    document.file = std::move(*opened);
    struct stat st {};
    if (::fstat(document.file.get(), &st) != 0) {
        return std::unexpected(DocxError::io(last_error()));
    }
    document.stamp = stamp_of(st);
    if (loaded) {
        const auto same = is_loaded_file(*loaded, document.file.get(), st);
        if (!same) {
            return std::unexpected(DocxError::io(same.error()));
        }
        if (!*same) {
            return std::unexpected(DocxError::io("the document was replaced since it was loaded"));
        }
    }

    auto real = where_opened(document.file.get(), path);
    if (!real) {
        return std::unexpected(DocxError::io(real.error()));
    }
    if (!real->has_filename() || !real->has_parent_path()) {
        return std::unexpected(DocxError::invalid_docx("Invalid target path"));
    }
    document.folder_path = real->parent_path();
    document.name = real->filename().string();
    document.folder = UniqueFd(::open(document.folder_path.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (!document.folder.valid()) {
        return std::unexpected(DocxError::io(last_error()));
    }
    // The folder found by name must hold the opened file under that name: a folder swapped in
    // meanwhile would draw the temporary file, the backup and the replace somewhere else.
    struct stat entry {};
    if (::fstatat(document.folder.get(), document.name.c_str(), &entry, AT_SYMLINK_NOFOLLOW) != 0 ||
        id_of(entry) != document.stamp.id) {
        return std::unexpected(changed_during_save());
    }
    return document;
}

DocxResult<void> check_document_unchanged(const OpenedDocument& document) {
    struct stat entry {};
    if (::fstatat(document.folder.get(), document.name.c_str(), &entry, AT_SYMLINK_NOFOLLOW) != 0 ||
        stamp_of(entry) != document.stamp) {
        return std::unexpected(changed_during_save());
    }
    // The folder moved away with the document: the path the user sees would no longer show the save.
    struct stat named {};
    if (::stat(document.path.c_str(), &named) != 0 || id_of(named) != document.stamp.id) {
        return std::unexpected(changed_during_save());
    }
    // Written in place under the same name: the new archive would drop that program's writes.
    struct stat opened {};
    if (::fstat(document.file.get(), &opened) != 0 || stamp_of(opened) != document.stamp) {
        return std::unexpected(changed_during_save());
    }
    return {};
}

std::optional<LoadedFile> identify_file(const std::filesystem::path& path) {
    auto opened = open_regular_file(path);
    struct stat st {};
    if (!opened || ::fstat(opened->get(), &st) != 0) {
        return std::nullopt;
    }
    auto fingerprint = fingerprint_file(opened->get(), st);
    if (!fingerprint) {
        return std::nullopt;
    }
    return LoadedFile{id_of(st), *fingerprint};
}

}  // namespace dovrelle

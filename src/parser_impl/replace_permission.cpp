#include "parser_impl/replace_permission.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace dovrelle {

namespace {

DocxError system_error(int code) { return DocxError::io(std::error_code(code, std::generic_category())); }

}  // namespace

DocxResult<void> check_may_replace(const OpenedDocument& document) {
    // Refuse what the system would refuse to open for writing: a read-only file, someone else's.
    if (::faccessat(document.folder.get(), document.name.c_str(), W_OK, AT_EACCESS | AT_SYMLINK_NOFOLLOW) !=
        0) {
        return std::unexpected(system_error(errno));
    }
    struct stat folder {};
    struct stat file {};
    if (::fstat(document.folder.get(), &folder) != 0 || ::fstat(document.file.get(), &file) != 0) {
        return std::unexpected(system_error(errno));
    }
    // The rule of rename(2) in a sticky folder; the superuser passes it as it passes every check.
    const uid_t saver = ::geteuid();
    if ((folder.st_mode & S_ISVTX) != 0 && saver != 0 && saver != file.st_uid && saver != folder.st_uid) {
        return std::unexpected(system_error(EPERM));
    }
    return {};
}

}  // namespace dovrelle

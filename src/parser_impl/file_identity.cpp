#include "parser_impl/file_identity.hpp"

#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace dovrelle {

namespace {

std::error_code last_error() { return {errno, std::generic_category()}; }

// Every attribute the source lists, one at a time: an attribute this process may not read or the
// new file may not take (another namespace's, a file system without them) is skipped.
void copy_extended_attributes(int from, int to) {
    const ssize_t listed = ::flistxattr(from, nullptr, 0);
    if (listed <= 0) {
        return;
    }
    std::vector<char> names(static_cast<std::size_t>(listed));
    const ssize_t length = ::flistxattr(from, names.data(), names.size());
    if (length <= 0) {
        return;
    }
    std::vector<char> value;
    for (std::size_t at = 0; at < static_cast<std::size_t>(length);
         at += std::strlen(names.data() + at) + 1) {
        const char* name = names.data() + at;
        const ssize_t size = ::fgetxattr(from, name, nullptr, 0);
        if (size < 0) {
            continue;
        }
        value.resize(static_cast<std::size_t>(size));
        const ssize_t got = ::fgetxattr(from, name, value.data(), value.size());
        if (got < 0) {
            continue;
        }
        (void)::fsetxattr(to, name, value.data(), static_cast<std::size_t>(got), 0);
    }
}

}  // namespace

std::error_code copy_file_identity(int from, int to) {
    struct stat st {};
    if (::fstat(from, &st) != 0) {
        return last_error();
    }
    // Owner first: a change of owner clears the set-user-ID and set-group-ID bits, which the
    // permission bits below then restore. Without the privilege to give the file away, the group
    // alone may still be kept.
    if (::fchown(to, st.st_uid, st.st_gid) != 0) {
        (void)::fchown(to, static_cast<uid_t>(-1), st.st_gid);
    }
    copy_extended_attributes(from, to);
    if (::fchmod(to, st.st_mode & 07777) != 0) {
        return last_error();
    }
    return {};
}

}  // namespace dovrelle

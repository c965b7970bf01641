#include "parser_impl/file_sync.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "core/unique_fd.hpp"

namespace dovrelle {

std::error_code sync_folder(int folder) {
    // A descriptor that only names the folder cannot be flushed: open the folder itself through it.
    const UniqueFd fd(::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!fd.valid()) {
        return {errno, std::generic_category()};
    }
    // Some file systems cannot flush a folder at all (EINVAL); the rename is then as durable as
    // that file system makes it, which is no reason to fail the save.
    if (::fsync(fd.get()) != 0 && errno != EINVAL) {
        return {errno, std::generic_category()};
    }
    return {};
}

}  // namespace dovrelle

#include "parser_impl/file_sync.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace dovrelle {

std::error_code sync_folder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        return {errno, std::generic_category()};
    }
    std::error_code result;
    // Some file systems cannot flush a folder at all (EINVAL); the rename is then as durable as
    // that file system makes it, which is no reason to fail the save.
    if (::fsync(fd) != 0 && errno != EINVAL) {
        result = {errno, std::generic_category()};
    }
    ::close(fd);
    return result;
}

std::filesystem::path folder_of(const std::filesystem::path& file) {
    std::filesystem::path folder = file.parent_path();
    return folder.empty() ? std::filesystem::path(".") : folder;
}

}  // namespace dovrelle

#include "parser_impl/regular_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

namespace dovrelle {

namespace {

class FileKindCategory final : public std::error_category {
public:
    [[nodiscard]] const char* name() const noexcept override { return "file kind"; }
    [[nodiscard]] std::string message(int) const override { return "not a regular file"; }
};

std::error_code last_error() { return {errno, std::generic_category()}; }

}  // namespace

std::error_code not_regular_file_error() {
    static const FileKindCategory k_category;
    return {1, k_category};
}

std::expected<UniqueFd, std::error_code> open_regular_file(const std::filesystem::path& path) {
    // O_NONBLOCK lets the open of a FIFO return at once instead of waiting for a writer; what is
    // not a regular file is then refused before a single byte is read from it.
    UniqueFd fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (!fd.valid()) {
        return std::unexpected(last_error());
    }
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0) {
        return std::unexpected(last_error());
    }
    if (S_ISDIR(st.st_mode)) {
        return std::unexpected(std::error_code(EISDIR, std::generic_category()));
    }
    if (!S_ISREG(st.st_mode)) {
        return std::unexpected(not_regular_file_error());
    }
    const int flags = ::fcntl(fd.get(), F_GETFL);
    if (flags < 0 || ::fcntl(fd.get(), F_SETFL, flags & ~O_NONBLOCK) != 0) {
        return std::unexpected(last_error());
    }
    return fd;
}

}  // namespace dovrelle

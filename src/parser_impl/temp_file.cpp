#include "parser_impl/temp_file.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <random>
#include <string_view>
#include <system_error>
#include <utility>

namespace dovrelle {

namespace {

constexpr std::string_view k_alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

std::string random_name() {
    thread_local std::mt19937 engine{std::random_device{}()};
    std::uniform_int_distribution<std::size_t> pick(0, k_alphabet.size() - 1);
    std::string name = ".tmp";
    for (int i = 0; i < 6; ++i) {
        name += k_alphabet[pick(engine)];
    }
    return name;
}

std::error_code last_error() { return {errno, std::generic_category()}; }

}  // namespace

DocxResult<TempFile> TempFile::create(const std::filesystem::path& folder) {
    // 62^6 names: a clash is rare, and O_EXCL turns one into a retry instead of an overwrite.
    constexpr int k_attempts = 64;
    const int folder_fd = ::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (folder_fd < 0) {
        return std::unexpected(DocxError::io(last_error()));
    }
    for (int attempt = 0; attempt < k_attempts; ++attempt) {
        std::filesystem::path path = folder / random_name();
        const int fd =
            ::openat(folder_fd, path.filename().c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd >= 0) {
            return TempFile(fd, folder_fd, std::move(path));
        }
        if (errno != EEXIST) {
            const std::error_code failed = last_error();
            ::close(folder_fd);
            return std::unexpected(DocxError::io(failed));
        }
    }
    ::close(folder_fd);
    return std::unexpected(DocxError::io(std::error_code(EEXIST, std::generic_category())));
}

DocxResult<void> TempFile::sync_and_close() {
    if (fd_ < 0) {
        return {};
    }
    if (::fsync(fd_) != 0) {
        return std::unexpected(DocxError::io(last_error()));
    }
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0) {
        return std::unexpected(DocxError::io(last_error()));
    }
    return {};
}

std::error_code TempFile::persist(const std::filesystem::path& target) {
    if (::rename(path_.c_str(), target.c_str()) != 0) {
        return last_error();
    }
    owned_ = false;
    return {};
}

TempFile::TempFile(TempFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      folder_fd_(std::exchange(other.folder_fd_, -1)),
      path_(std::move(other.path_)),
      owned_(std::exchange(other.owned_, false)) {}

TempFile& TempFile::operator=(TempFile&& other) noexcept {
    if (this != &other) {
        release();
        fd_ = std::exchange(other.fd_, -1);
        folder_fd_ = std::exchange(other.folder_fd_, -1);
        path_ = std::move(other.path_);
        owned_ = std::exchange(other.owned_, false);
    }
    return *this;
}

TempFile::~TempFile() { release(); }

void TempFile::release() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
    fd_ = -1;
    if (owned_) {
        if (folder_fd_ >= 0) {
            ::unlinkat(folder_fd_, path_.filename().c_str(), 0);
        } else {
            ::unlink(path_.c_str());
        }
    }
    owned_ = false;
    if (folder_fd_ >= 0) {
        ::close(folder_fd_);
    }
    folder_fd_ = -1;
}

}  // namespace dovrelle

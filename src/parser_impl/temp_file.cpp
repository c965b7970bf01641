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

DocxResult<TempFile> TempFile::create(int folder, const std::filesystem::path& folder_path) {
    auto made = create_file(folder, folder_path);
    if (!made) {
        return std::unexpected(DocxError::io(made.error()));
    }
    return std::move(*made);
}

std::expected<TempFile, std::error_code> TempFile::create_file(int folder,
                                                               const std::filesystem::path& folder_path) {
    // 62^6 names: a clash is rare, and O_EXCL turns one into a retry instead of an overwrite.
    constexpr int k_attempts = 64;
    UniqueFd held(::fcntl(folder, F_DUPFD_CLOEXEC, 0));
    if (!held.valid()) {
        return std::unexpected(last_error());
    }
    for (int attempt = 0; attempt < k_attempts; ++attempt) {
        const std::string name = random_name();
        UniqueFd fd(::openat(held.get(), name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
        if (fd.valid()) {
            return TempFile(std::move(fd), std::move(held), folder_path / name);
        }
        if (errno != EEXIST) {
            return std::unexpected(last_error());
        }
    }
    return std::unexpected(std::error_code(EEXIST, std::generic_category()));
}

DocxResult<void> TempFile::sync_and_close() {
    if (!fd_.valid()) {
        return {};
    }
    if (::fsync(fd_.get()) != 0) {
        return std::unexpected(DocxError::io(last_error()));
    }
    if (const std::error_code failed = close(); failed) {
        return std::unexpected(DocxError::io(failed));
    }
    return {};
}

std::error_code TempFile::close() {
    if (const int failed = fd_.close(); failed != 0) {
        return {failed, std::generic_category()};
    }
    return {};
}

TempFile::TempFile(TempFile&& other) noexcept
    : fd_(std::move(other.fd_)),
      folder_(std::move(other.folder_)),
      path_(std::move(other.path_)),
      owned_(std::exchange(other.owned_, false)) {}

TempFile& TempFile::operator=(TempFile&& other) noexcept {
    if (this != &other) {
        remove();
        fd_ = std::move(other.fd_);
        folder_ = std::move(other.folder_);
        path_ = std::move(other.path_);
        owned_ = std::exchange(other.owned_, false);
    }
    return *this;
}

TempFile::~TempFile() { remove(); }

void TempFile::remove() {
    (void)fd_.close();
    if (owned_ && folder_.valid()) {
        ::unlinkat(folder_.get(), name().c_str(), 0);
    }
    owned_ = false;
}

}  // namespace dovrelle

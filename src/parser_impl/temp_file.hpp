// The temporary archive: a new file ".tmp" + six random alphanumerics in a given folder, created
// exclusively and removed when dropped unless it was moved onto its target.
#pragma once

#include <filesystem>

#include "core/error.hpp"

namespace dovrelle {

class TempFile {
public:
    // Io when no file can be created in `folder`.
    [[nodiscard]] static DocxResult<TempFile> create(const std::filesystem::path& folder);

    // Open read-write descriptor; -1 once closed.
    [[nodiscard]] int fd() const { return fd_; }
    [[nodiscard]] const std::filesystem::path& path() const { return path_; }
    // Flushes the content to disk and closes the descriptor; Io on failure.
    [[nodiscard]] DocxResult<void> sync_and_close();
    // rename(2) onto `target`; on failure the errno, and the file is still ours to remove.
    [[nodiscard]] std::error_code persist(const std::filesystem::path& target);

    TempFile(TempFile&& other) noexcept;
    TempFile& operator=(TempFile&& other) noexcept;
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;
    ~TempFile();

private:
    TempFile(int fd, int folder_fd, std::filesystem::path path)
        : fd_(fd), folder_fd_(folder_fd), path_(std::move(path)) {}
    void release();

    int fd_ = -1;
    // The folder the file was made in, held open so the file can be removed even after the
    // folder was renamed or replaced under its path while the save ran.
    int folder_fd_ = -1;
    std::filesystem::path path_;
    bool owned_ = true;  // false once moved onto the target or moved from
};

}  // namespace dovrelle

// The temporary archive: a new file ".tmp" + six random alphanumerics in a given folder, created
// exclusively and removed when dropped unless it was moved onto its target.
#pragma once

#include <expected>
#include <filesystem>
#include <string>
#include <system_error>

#include "core/error.hpp"
#include "core/unique_fd.hpp"

namespace dovrelle {

class TempFile {
public:
    // Made in the folder open as `folder` (found at `folder_path`, for the path shown); Io when no
    // file can be created there.
    [[nodiscard]] static DocxResult<TempFile> create(int folder, const std::filesystem::path& folder_path);
    // The same, with the system's error alone.
    [[nodiscard]] static std::expected<TempFile, std::error_code> create_file(
        int folder, const std::filesystem::path& folder_path);

    // Open read-write descriptor; -1 once closed.
    [[nodiscard]] int fd() const { return fd_.get(); }
    [[nodiscard]] const std::filesystem::path& path() const { return path_; }
    // Its entry in the folder it was made in.
    [[nodiscard]] std::string name() const { return path_.filename().string(); }
    // The folder it was made in, held open so the file can be removed even after the folder was
    // renamed or replaced under its path while the save ran.
    [[nodiscard]] int folder() const { return folder_.get(); }
    // Flushes the content to disk and closes the descriptor; Io on failure.
    [[nodiscard]] DocxResult<void> sync_and_close();
    // Closes the descriptor, keeping the file; the error close(2) reported.
    [[nodiscard]] std::error_code close();
    // The name no longer holds our file (it was moved onto the target): nothing to remove.
    void disown() { owned_ = false; }

    TempFile(TempFile&& other) noexcept;
    TempFile& operator=(TempFile&& other) noexcept;
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;
    ~TempFile();

private:
    TempFile(UniqueFd fd, UniqueFd folder, std::filesystem::path path)
        : fd_(std::move(fd)), folder_(std::move(folder)), path_(std::move(path)) {}
    void remove();

    UniqueFd fd_;
    UniqueFd folder_;
    std::filesystem::path path_;
    bool owned_ = true;  // false once moved onto the target or moved from
};

}  // namespace dovrelle

#include "parser_impl/backup.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <utility>
#include <vector>

#include "core/text.hpp"
#include "parser_impl/file_identity.hpp"
#include "parser_impl/file_sync.hpp"
#include "parser_impl/regular_file.hpp"

namespace dovrelle {

namespace {

std::error_code last_error() { return {errno, std::generic_category()}; }

// Until the copy is whole and has the document's identity, only its maker may read it.
constexpr mode_t k_private_mode = 0600;

class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    ~Fd() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    [[nodiscard]] int get() const { return fd_; }
    [[nodiscard]] int release() { return std::exchange(fd_, -1); }

private:
    int fd_;
};

std::error_code copy_content(int from, int to) {
    std::vector<char> buffer(1 << 20);
    for (;;) {
        const ssize_t n = ::read(from, buffer.data(), buffer.size());
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return last_error();
        }
        if (n == 0) {
            return {};
        }
        for (ssize_t done = 0; done < n;) {
            const ssize_t w = ::write(to, buffer.data() + done, static_cast<std::size_t>(n - done));
            if (w < 0) {
                if (errno == EINTR) {
                    continue;
                }
                return last_error();
            }
            done += w;
        }
    }
}

}  // namespace

std::string backup_stem(const std::filesystem::path& document) {
    const std::string name = path_display_text(document.filename());
    const auto dot = name.rfind('.');
    if (dot == std::string::npos || dot == 0) {
        return name;
    }
    return name.substr(0, dot);
}

std::filesystem::path backup_path(const std::filesystem::path& document,
                                  const std::optional<std::filesystem::path>& backup_dir,
                                  std::int64_t seconds, int attempt) {
    std::string name = backup_stem(document) + "_backup_" + std::to_string(seconds);
    if (attempt > 1) {
        // Appended piece by piece: "_" + to_string(...) trips GCC 12's false -Wrestrict at -O3.
        name += '_';
        name += std::to_string(attempt);
    }
    if (backup_dir) {
        return *backup_dir / name;
    }
    return document.parent_path() / (name + ".docx");
}

namespace {

// The copy under its final name from the start: for file systems that cannot hold a file without
// a name. A crash during the copy leaves a partial backup there.
std::expected<std::filesystem::path, std::error_code> copy_to_new_name(
    int source, const std::filesystem::path& document, const std::optional<std::filesystem::path>& backup_dir,
    std::int64_t seconds) {
    // Two saves within one second would meet the same name: take the next free one instead of
    // overwriting the earlier backup.
    std::filesystem::path path;
    int fd = -1;
    for (int attempt = 1; fd < 0; ++attempt) {
        path = backup_path(document, backup_dir, seconds, attempt);
        fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, k_private_mode);
        if (fd < 0 && (errno != EEXIST || attempt >= 10000)) {
            return std::unexpected(last_error());
        }
    }
    Fd target(fd);
    std::error_code failed = copy_content(source, target.get());
    if (!failed) {
        failed = copy_file_identity(source, target.get());
    }
    if (!failed && ::fsync(target.get()) != 0) {
        failed = last_error();
    }
    if (!failed && ::close(target.release()) != 0) {
        failed = last_error();
    }
    if (failed) {
        ::unlink(path.c_str());
        return std::unexpected(failed);
    }
    return path;
}

}  // namespace

std::expected<std::filesystem::path, std::error_code> create_backup(
    const std::filesystem::path& path, const std::optional<std::filesystem::path>& backup_dir,
    std::int64_t seconds) {
    // The backup of a document opened through a symbolic link lies beside the file the link points
    // to, the one the save replaces: a link in a shared folder must not draw a copy of a private
    // document out into that folder.
    std::error_code resolved_error;
    const std::filesystem::path document = std::filesystem::canonical(path, resolved_error);
    if (resolved_error) {
        return std::unexpected(resolved_error);
    }
    // A FIFO would hold the copy up forever, a device would fill the disk.
    auto opened = open_regular_file(document);
    if (!opened) {
        return std::unexpected(opened.error());
    }
    Fd source(*opened);
    const std::filesystem::path folder = folder_of(backup_path(document, backup_dir, seconds));

    // The copy is made in a file that has no name yet and gets the backup's name only once it is
    // whole and on disk, so a save killed during the copy leaves no half backup that looks whole.
    // It is private until it is whole, then takes the document's owner, group, attributes and
    // permission bits, so it is no more exposed than the document.
    Fd unnamed(::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, k_private_mode));
    if (unnamed.get() < 0) {
        if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) {
            return std::unexpected(last_error());
        }
        auto copied = copy_to_new_name(source.get(), document, backup_dir, seconds);
        if (!copied) {
            return copied;
        }
        if (auto synced = sync_folder(folder); synced) {
            return std::unexpected(synced);
        }
        return copied;
    }
    if (const std::error_code failed = copy_content(source.get(), unnamed.get()); failed) {
        return std::unexpected(failed);
    }
    if (const std::error_code failed = copy_file_identity(source.get(), unnamed.get()); failed) {
        return std::unexpected(failed);
    }
    if (::fsync(unnamed.get()) != 0) {
        return std::unexpected(last_error());
    }

    const std::string handle = "/proc/self/fd/" + std::to_string(unnamed.get());
    std::filesystem::path backup;
    for (int attempt = 1;; ++attempt) {
        backup = backup_path(document, backup_dir, seconds, attempt);
        // Never replaces a file: an earlier backup of the same second keeps its name.
        if (::linkat(AT_FDCWD, handle.c_str(), AT_FDCWD, backup.c_str(), AT_SYMLINK_FOLLOW) == 0) {
            break;
        }
        if (errno == EEXIST) {
            if (attempt >= 10000) {
                return std::unexpected(last_error());
            }
            continue;
        }
        // No /proc, or a file system that cannot link the file: copy under the final name instead.
        if (::lseek(source.get(), 0, SEEK_SET) < 0) {
            return std::unexpected(last_error());
        }
        auto copied = copy_to_new_name(source.get(), document, backup_dir, seconds);
        if (!copied) {
            return copied;
        }
        backup = *copied;
        break;
    }
    if (::close(unnamed.release()) != 0) {
        const std::error_code failed = last_error();
        ::unlink(backup.c_str());
        return std::unexpected(failed);
    }
    // The backup's name must survive a crash as well as its bytes.
    if (auto synced = sync_folder(folder); synced) {
        return std::unexpected(synced);
    }
    return backup;
}

}  // namespace dovrelle

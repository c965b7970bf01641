#include "parser_impl/backup.hpp"

#include <fcntl.h>
#include <linux/fs.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <functional>
#include <string>
#include <vector>

#include "core/text.hpp"
#include "parser_impl/file_identity.hpp"
#include "parser_impl/file_sync.hpp"
#include "parser_impl/temp_file.hpp"

namespace dovrelle {

namespace {

std::error_code last_error() { return {errno, std::generic_category()}; }

// Until the copy is whole and has the document's identity, only its maker may read it.
constexpr mode_t k_private_mode = 0600;

// Two saves within one second would meet the same name: the next free one is taken instead of
// overwriting the earlier backup, up to this many.
constexpr int k_name_attempts = 10000;

// The whole file from its start, read at offsets: the archive reading the same descriptor keeps
// its place.
std::error_code copy_content(int from, int to) {
    std::vector<char> buffer(1 << 20);
    for (off_t offset = 0;;) {
        const ssize_t n = ::pread(from, buffer.data(), buffer.size(), offset);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return last_error();
        }
        if (n == 0) {
            return {};
        }
        offset += n;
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

// Content, identity and flush of the copy, and which file it is.
std::expected<FileId, std::error_code> fill_copy(int source, int copy) {
    std::error_code failed = copy_content(source, copy);
    if (!failed) {
        failed = copy_file_identity(source, copy);
    }
    if (!failed && ::fsync(copy) != 0) {
        failed = last_error();
    }
    struct stat st {};
    if (!failed && ::fstat(copy, &st) != 0) {
        failed = last_error();
    }
    if (failed) {
        return std::unexpected(failed);
    }
    return stamp_of(st).id;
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

using NameFor = std::function<std::string(int attempt)>;

// The entry a copy got and the file it is.
struct NamedCopy {
    std::string name;
    FileId id;
};

// Gives a whole copy a name of its own, never replacing a file: the system's error, EEXIST when
// the name is taken.
using NameCopy = std::function<std::error_code(const std::string& name)>;

// The first backup name that `name_copy` can take; an earlier backup of the same second keeps its
// name. The first error other than EEXIST, or EEXIST once every name is taken.
std::expected<std::string, std::error_code> name_first_free(const NameFor& name_for,
                                                            const NameCopy& name_copy) {
    for (int attempt = 1;; ++attempt) {
        std::string name = name_for(attempt);
        const std::error_code failed = name_copy(name);
        if (!failed) {
            return name;
        }
        if (failed.value() != EEXIST || attempt >= k_name_attempts) {
            return std::unexpected(failed);
        }
    }
}

// Gives the whole copy at `from` the name `to` in the same folder without ever replacing a file
// there: a second name by link(2), else a rename that does not replace. Nothing when `to` now
// names the copy, EEXIST when the name is taken.
std::error_code name_without_replacing(TempFile& copy, int folder, const std::string& to) {
    const std::string from = copy.name();
    if (::linkat(folder, from.c_str(), folder, to.c_str(), 0) == 0) {
        return {};  // the temporary name goes when `copy` is dropped
    }
    if (errno == EEXIST) {
        return last_error();
    }
    // Links refused (EPERM, EOPNOTSUPP, ENOSYS and the like on FUSE and network file systems).
    if (::renameat2(folder, from.c_str(), folder, to.c_str(), RENAME_NOREPLACE) == 0) {
        copy.disown();
        return {};
    }
    if (errno != EINVAL && errno != ENOSYS) {
        return last_error();
    }
    // Neither (a FUSE mount of the older library): a plain rename once the name is seen free. Only
    // a backup of this document made by another save in this very second can meet that gap.
    struct stat st {};
    if (::fstatat(folder, to.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) {
        return {EEXIST, std::generic_category()};
    }
    if (errno != ENOENT) {
        return last_error();
    }
    if (::renameat(folder, from.c_str(), folder, to.c_str()) != 0) {
        return last_error();
    }
    copy.disown();
    return {};
}

// For file systems that cannot hold a file without a name: the copy is made under a temporary
// name in the backup's folder, and takes the backup's name only once it is whole and on disk, so a
// save killed during the copy leaves no half backup under a backup's name. The temporary name is
// removed whatever happens.
std::expected<NamedCopy, std::error_code> copy_then_rename(int source, int folder,
                                                           const std::filesystem::path& folder_path,
                                                           const NameFor& name_for) {
    auto temp = TempFile::create_file(folder, folder_path);
    if (!temp) {
        return std::unexpected(temp.error());
    }
    auto filled = fill_copy(source, temp->fd());
    if (!filled) {
        return std::unexpected(filled.error());
    }
    if (const std::error_code closed = temp->close(); closed) {
        return std::unexpected(closed);
    }
    auto name = name_first_free(
        name_for, [&](const std::string& to) { return name_without_replacing(*temp, folder, to); });
    if (!name) {
        return std::unexpected(name.error());
    }
    // The number the name shows now, which a file system that numbers names gives the new name.
    struct stat st {};
    const bool shown = ::fstatat(folder, name->c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0;
    return NamedCopy{std::move(*name), shown ? stamp_of(st).id : *filled};
}

// The copy made in a file that has no name yet, named only once it is whole and on disk, so a
// save killed during the copy leaves no half backup that looks whole. Nothing when the folder's
// file system cannot do this (the caller copies under a temporary name instead).
std::expected<std::optional<NamedCopy>, std::error_code> copy_then_name(int source, int folder,
                                                                        const NameFor& name_for) {
    UniqueFd unnamed(::openat(folder, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, k_private_mode));
    if (!unnamed.valid()) {
        if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) {
            return std::unexpected(last_error());
        }
        return std::nullopt;
    }
    auto filled = fill_copy(source, unnamed.get());
    if (!filled) {
        return std::unexpected(filled.error());
    }
    const std::string handle = "/proc/self/fd/" + std::to_string(unnamed.get());
    auto name = name_first_free(name_for, [&](const std::string& to) {
        return ::linkat(AT_FDCWD, handle.c_str(), folder, to.c_str(), AT_SYMLINK_FOLLOW) == 0
                   ? std::error_code{}
                   : last_error();
    });
    if (!name) {
        if (name.error().value() == EEXIST) {
            return std::unexpected(name.error());
        }
        // No /proc, or a file system that cannot link the file.
        return std::nullopt;
    }
    NamedCopy copy{std::move(*name), *filled};
    if (const int closed = unnamed.close(); closed != 0) {
        ::unlinkat(folder, copy.name.c_str(), 0);
        return std::unexpected(std::error_code(closed, std::generic_category()));
    }
    return copy;
}

}  // namespace

std::expected<MadeBackup, std::error_code> create_backup(
    const OpenedDocument& document, const std::optional<std::filesystem::path>& backup_dir,
    std::int64_t seconds) {
    // Copied from the descriptor the save opened, so the backup holds the very file the save
    // replaces, and lies beside that file (not beside a link to it): a link in a shared folder
    // must not draw a copy of a private document out into that folder.
    MadeBackup backup;
    std::filesystem::path folder_path = document.folder_path;
    if (backup_dir) {
        backup.folder = UniqueFd(::open(backup_dir->c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
        folder_path = *backup_dir;
    } else {
        backup.folder = UniqueFd(::fcntl(document.folder.get(), F_DUPFD_CLOEXEC, 0));
    }
    if (!backup.folder.valid()) {
        return std::unexpected(last_error());
    }
    const std::filesystem::path name_source(document.name);
    const NameFor name_for = [&](int attempt) {
        return backup_path(name_source, backup_dir, seconds, attempt).filename().string();
    };

    auto named = copy_then_name(document.file.get(), backup.folder.get(), name_for);
    if (!named) {
        return std::unexpected(named.error());
    }
    if (!*named) {
        auto copied = copy_then_rename(document.file.get(), backup.folder.get(), folder_path, name_for);
        if (!copied) {
            return std::unexpected(copied.error());
        }
        named->emplace(std::move(*copied));
    }
    backup.name = std::move((*named)->name);
    backup.id = (*named)->id;
    backup.path = folder_path / backup.name;
    // The backup's name must survive a crash as well as its bytes.
    if (const std::error_code synced = sync_folder(backup.folder.get()); synced) {
        remove_backup(backup);
        return std::unexpected(synced);
    }
    return backup;
}

void remove_backup(const MadeBackup& backup) {
    // Only the file this save made: another file put under that name since is left alone.
    struct stat st {};
    if (::fstatat(backup.folder.get(), backup.name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
        stamp_of(st).id == backup.id) {
        ::unlinkat(backup.folder.get(), backup.name.c_str(), 0);
        (void)sync_folder(backup.folder.get());
    }
}

}  // namespace dovrelle

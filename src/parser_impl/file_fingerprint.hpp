// Knowing a loaded document again by what the load read of it, for file systems whose inode
// numbers do not tell one file from another.
#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <expected>
#include <system_error>

#include "core/update.hpp"

namespace dovrelle {

// What one fingerprint cost: the bytes read from the file, and the bytes put through the digest.
struct FingerprintCost {
    std::uint64_t bytes_read = 0;
    std::uint64_t bytes_hashed = 0;
};

// The fingerprint of the regular file open as `fd`, described by `st`: its size and owner, and a
// digest of the archive's end records (its comment included), of every record of the central
// directory they name, and of the local header and first 64 KiB of stored bytes of each property
// part, the first record of its name (of the file's last 64 KiB instead, when it has no such end
// record). Costs the directory and a few small pieces, however the directory repeats or overlaps
// its records; the system's error when a read fails. `cost`, when given, receives what it took.
[[nodiscard]] std::expected<FileFingerprint, std::error_code> fingerprint_file(
    int fd, const struct stat& st, FingerprintCost* cost = nullptr);

// False where the file system numbers names or nodes instead of files (FUSE): there the same
// number may come to name another file, and the same file may come back under another number.
[[nodiscard]] bool inode_numbers_are_stable(int fd);

}  // namespace dovrelle

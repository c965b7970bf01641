// A FUSE pass-through of a folder (fuse_passthrough.py beside this file), mounted by a test as
// the superuser: the file system of network mounts, whose inode numbers belong to names.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>

namespace dovrelle::test {

struct FuseOptions {
    std::string kill_at;  // "write:3": the third write request ends its sender with SIGKILL
    bool links = true;    // false: hard links are refused, as many network file systems do
};

// Why such mounts cannot be made here (not the superuser, no /dev/fuse, no Python with fusepy),
// for the skip message; empty when they can.
[[nodiscard]] std::string fuse_unavailable_reason();

class FuseMount {
public:
    // Mounts `folder` at `mountpoint` (which must exist); mounted() tells whether it came up.
    FuseMount(const std::filesystem::path& folder, const std::filesystem::path& mountpoint,
              FuseOptions options = {});
    ~FuseMount();
    FuseMount(const FuseMount&) = delete;
    FuseMount& operator=(const FuseMount&) = delete;

    [[nodiscard]] bool mounted() const { return pid_ > 0; }
    // Unmounts and waits for the file system's process to end.
    void unmount();

private:
    std::filesystem::path mountpoint_;
    pid_t pid_ = -1;
};

// Makes the kernel forget every cached name and node it can (vm.drop_caches = 2), as memory
// pressure does; false when this process may not.
[[nodiscard]] bool forget_cached_nodes();

}  // namespace dovrelle::test

// Running a piece of a test in a forked child: limits, kills and memory figures stay there.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <vector>

namespace dovrelle::test {

// What a measured child reported.
struct ChildReport {
    int status = -1;               // exit status, or 128 + the signal that ended it
    std::uint64_t peak_bytes = 0;  // highest heap in use during `body` (resident growth without sanitizers)
    double cpu_seconds = 0;        // user and system time of the child
};

// Runs `body` in a child process; its exit status (128 + signal when it was killed).
[[nodiscard]] int run_in_child(const std::function<int()>& body);

// Runs `body` in a child process and measures its peak memory and CPU time.
[[nodiscard]] ChildReport measure_in_child(const std::function<int()>& body);

// In a child started as the superuser: takes on the identity of user `uid` and group `gid` with
// `groups` as its only supplementary groups, giving up every privilege; false when that fails.
[[nodiscard]] bool become_user(uid_t uid, gid_t gid, const std::vector<gid_t>& groups = {});

// How peak memory is measured in this build: "heap" (allocator hooks) or "resident".
[[nodiscard]] const char* peak_measure_kind();

}  // namespace dovrelle::test

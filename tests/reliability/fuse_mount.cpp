/*
 * Starts a Python FUSE pass-through of a folder as a forked child, polls statfs on the mountpoint
 * until it reports the FUSE type, and only then records the child's pid. Because of that,
 * mounted() is true only for a mount that came up. unmount(), which the destructor also runs,
 * unmounts and then reaps the child, killing it after ten seconds. fuse_unavailable_reason()
 * checks the superuser, /dev/fuse, the script and the Python module in that order, and returns the
 * first one that is lacking. forget_cached_nodes() syncs and then asks the kernel to drop cached
 * dentries and inodes.
 */
#include "reliability/fuse_mount.hpp"

#include <fcntl.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/vfs.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>
#include <vector>

namespace dovrelle::test {

namespace {

constexpr const char* k_python = "/usr/bin/python3";
constexpr decltype(statfs::f_type) k_fuse_magic = 0x65735546;

// The script is looked up under DOVRELLE_SOURCE_DIR, or under the current directory when that
// variable is unset.
std::filesystem::path script_path() {
    const char* source = std::getenv("DOVRELLE_SOURCE_DIR");
    return std::filesystem::path(source != nullptr ? source : ".") / "tests" / "reliability" /
           "fuse_passthrough.py";
}

bool is_fuse_mount(const std::filesystem::path& path) {
    struct statfs fs {};
    // A failing statfs, such as on a path that does not exist yet, counts as not mounted.
    return ::statfs(path.c_str(), &fs) == 0 && fs.f_type == k_fuse_magic;
}

// The child's status within `timeout`, killing it when it does not end; -1 when it was killed.
int wait_or_kill(pid_t pid, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    int status = 0;
    while (std::chrono::steady_clock::now() < deadline) {
        if (::waitpid(pid, &status, WNOHANG) == pid) {
            return status;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ::kill(pid, SIGKILL);
    (void)::waitpid(pid, &status, 0);
    // waitpid never stores -1 as a status, so -1 marks the kill even though the killed child was
    // reaped.
    return -1;
}

}  // namespace

std::string fuse_unavailable_reason() {
    if (::geteuid() != 0) {
        return "mounting a FUSE file system here needs the superuser";
    }
    if (::access("/dev/fuse", R_OK | W_OK) != 0) {
        return "this machine has no /dev/fuse";
    }
    if (!std::filesystem::exists(script_path())) {
        return "DOVRELLE_SOURCE_DIR does not lead to tests/reliability/fuse_passthrough.py";
    }
    // The check runs through the shell, so a missing interpreter also gives a nonzero status and
    // the same reason.
    const std::string check = std::string(k_python) + " -c 'import fusepy' >/dev/null 2>&1";
    if (std::system(check.c_str()) != 0) {
        return "Debian's python3-fusepy is not installed";
    }
    return {};
}

FuseMount::FuseMount(const std::filesystem::path& folder, const std::filesystem::path& mountpoint,
                     FuseOptions options)
    : mountpoint_(mountpoint) {
    std::vector<std::string> args{k_python, script_path().string(), folder.string(), mountpoint.string()};
    if (!options.kill_at.empty()) {
        args.push_back("--kill-at");
        args.push_back(options.kill_at);
    }
    if (!options.links) {
        args.emplace_back("--no-links");
    }
    const pid_t pid = ::fork();
    if (pid == 0) {
        // Quiet: its tracebacks for refused requests are expected here.
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, STDOUT_FILENO);
        ::dup2(null, STDERR_FILENO);
        // argv is built in the child from its copy of args; data() on the non-const strings gives
        // the char* that execv needs.
        std::vector<char*> argv;
        for (std::string& arg : args) {
            argv.push_back(arg.data());
        }
        argv.push_back(nullptr);
        ::execv(k_python, argv.data());
        ::_exit(127);
    }
    // A failed fork leaves pid_ at -1, so mounted() reports false.
    if (pid < 0) {
        return;
    }
    // 1000 polls of 10 ms each give the mount about ten seconds to appear.
    for (int waited = 0; waited < 1000; ++waited) {
        if (is_fuse_mount(mountpoint_)) {
            pid_ = pid;
            return;
        }
        int status = 0;
        if (::waitpid(pid, &status, WNOHANG) == pid) {
            return;  // it ended without mounting
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ::kill(pid, SIGKILL);
    (void)::waitpid(pid, nullptr, 0);
}

FuseMount::~FuseMount() { unmount(); }

void FuseMount::unmount() {
    if (pid_ <= 0) {
        return;
    }
    // A busy mount makes the plain unmount fail; MNT_DETACH then takes it out of the tree at once
    // and releases it once nothing uses it.
    if (::umount2(mountpoint_.c_str(), 0) != 0) {
        (void)::umount2(mountpoint_.c_str(), MNT_DETACH);
    }
    (void)wait_or_kill(pid_, std::chrono::seconds(10));
    // pid_ is reset so that a second call, such as the destructor's after an explicit unmount(),
    // does nothing.
    pid_ = -1;
}

bool forget_cached_nodes() {
    ::sync();
    std::ofstream drop("/proc/sys/vm/drop_caches");
    // Syncing first makes dirty data clean, since only clean cached objects can be dropped.
    drop << "2\n";
    drop.flush();
    // False when opening or writing the proc file failed.
    return static_cast<bool>(drop);
}

}  // namespace dovrelle::test

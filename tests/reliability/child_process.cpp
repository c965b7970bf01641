#include "reliability/child_process.hpp"

#include <grp.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstddef>
#include <cstdio>
#include <fstream>
#include <string>

// Allocator hooks of the sanitizer runtime, present only in sanitized builds. AddressSanitizer keeps
// freed blocks in quarantine, so resident memory there says little about what the code holds.
extern "C" {
int __sanitizer_install_malloc_and_free_hooks(void (*malloc_hook)(const volatile void*, std::size_t),
                                              void (*free_hook)(const volatile void*)) __attribute__((weak));
std::size_t __sanitizer_get_allocated_size(const volatile void* p) __attribute__((weak));
}

namespace dovrelle::test {

namespace {

std::atomic<std::uint64_t> g_in_use{0};
std::atomic<std::uint64_t> g_peak{0};

void on_malloc(const volatile void*, std::size_t size) {
    const std::uint64_t now = g_in_use.fetch_add(size, std::memory_order_relaxed) + size;
    std::uint64_t peak = g_peak.load(std::memory_order_relaxed);
    while (now > peak && !g_peak.compare_exchange_weak(peak, now, std::memory_order_relaxed)) {
    }
}

void on_free(const volatile void* p) {
    if (p != nullptr) {
        g_in_use.fetch_sub(__sanitizer_get_allocated_size(p), std::memory_order_relaxed);
    }
}

bool have_hooks() {
    return __sanitizer_install_malloc_and_free_hooks != nullptr && __sanitizer_get_allocated_size != nullptr;
}

// A field of /proc/self/status in bytes ("VmHWM", "VmRSS").
std::uint64_t status_bytes(const std::string& field) {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind(field + ":", 0) == 0) {
            return std::stoull(line.substr(field.size() + 1)) * 1024;
        }
    }
    return 0;
}

int wait_status(pid_t pid) {
    int status = 0;
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid) {
        return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace

const char* peak_measure_kind() { return have_hooks() ? "heap" : "resident"; }

bool become_user(uid_t uid, gid_t gid, const std::vector<gid_t>& groups) {
    // Groups first: once the user is no longer the superuser it may not change them.
    return ::setgroups(groups.size(), groups.data()) == 0 && ::setgid(gid) == 0 && ::setuid(uid) == 0;
}

int run_in_child(const std::function<int()>& body) {
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::_exit(body());
    }
    return wait_status(pid);
}

ChildReport measure_in_child(const std::function<int()>& body) {
    int channel[2];
    if (::pipe(channel) != 0) {
        return {};
    }
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(channel[0]);
        std::uint64_t peak = 0;
        int code = 0;
        if (have_hooks()) {
            __sanitizer_install_malloc_and_free_hooks(on_malloc, on_free);
            code = body();
            peak = g_peak.load();
        } else {
            // Resets the high-water mark to the present resident size, so it measures the body.
            { std::ofstream("/proc/self/clear_refs") << "5"; }
            const std::uint64_t base = status_bytes("VmRSS");
            code = body();
            const std::uint64_t high = status_bytes("VmHWM");
            peak = high > base ? high - base : 0;
        }
        rusage usage{};
        ::getrusage(RUSAGE_SELF, &usage);
        const double cpu = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
        const ChildReport report{code, peak, cpu};
        const ssize_t written = ::write(channel[1], &report, sizeof report);
        ::_exit(written == static_cast<ssize_t>(sizeof report) ? code : 99);
    }
    ::close(channel[1]);
    ChildReport report;
    const ssize_t got = ::read(channel[0], &report, sizeof report);
    ::close(channel[0]);
    const int status = wait_status(pid);
    if (got != static_cast<ssize_t>(sizeof report)) {
        report = ChildReport{};
    }
    report.status = status;
    return report;
}

}  // namespace dovrelle::test

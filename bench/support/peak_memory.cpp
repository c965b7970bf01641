#include "support/peak_memory.hpp"

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string_view>

namespace dovrelle::bench {

namespace {

// A field of /proc/self/status in KiB ("VmRSS", "VmHWM"), or -1.
double status_kib(std::string_view field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.starts_with(field) && line.size() > field.size() && line[field.size()] == ':') {
            return std::stod(line.substr(field.size() + 1));
        }
    }
    return -1;
}

bool reset_high_water_mark() {
    // Writing 5 resets VmHWM to the current resident set (Linux 4.0 and later).
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
    clear.flush();
    return clear.good();
}

bool write_all(int fd, const void* data, std::size_t size) {
    const auto* bytes = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t n = ::write(fd, bytes, size);
        if (n <= 0) {
            return false;
        }
        bytes += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

std::optional<PeakMemory> measure_peak_memory(const std::function<bool()>& work, std::string& error) {
    int channel[2];
    if (::pipe(channel) != 0) {
        error = "pipe failed";
        return std::nullopt;
    }
    std::fflush(nullptr);  // the child must not write the parent's buffered output a second time
    const pid_t child = ::fork();
    if (child < 0) {
        ::close(channel[0]);
        ::close(channel[1]);
        error = "fork failed";
        return std::nullopt;
    }
    if (child == 0) {
        ::close(channel[0]);
        PeakMemory result;
        int status = 1;
        if (reset_high_water_mark()) {
            result.baseline_kib = status_kib("VmRSS");
            const auto start = std::chrono::steady_clock::now();
            const bool ok = work();
            result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            result.peak_kib = status_kib("VmHWM");
            status = ok ? 0 : 2;
        }
        std::fflush(nullptr);
        const bool sent = status == 0 && write_all(channel[1], &result, sizeof result);
        ::_exit(sent ? 0 : status);
    }
    ::close(channel[1]);
    PeakMemory result;
    std::size_t got = 0;
    while (got < sizeof result) {
        const ssize_t n = ::read(channel[0], reinterpret_cast<char*>(&result) + got, sizeof result - got);
        if (n <= 0) {
            break;
        }
        got += static_cast<std::size_t>(n);
    }
    ::close(channel[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || got != sizeof result) {
        error = WIFEXITED(status) && WEXITSTATUS(status) == 1 ? "cannot reset the high-water mark"
                                                              : "the measured work failed";
        return std::nullopt;
    }
    return result;
}

}  // namespace dovrelle::bench

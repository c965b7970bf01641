// Peak resident memory of one piece of work, measured in a child process of its own so that
// nothing the benchmark process allocated before counts against it.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace dovrelle::bench {

// What the child saw.
struct PeakMemory {
    double baseline_kib = 0;  // resident set just before the work
    double peak_kib = 0;      // highest resident set during the work (VmHWM after a reset)
    double seconds = 0;       // wall time of the work
};

// Forks, resets the child's high-water mark, runs `work` there and reports; nothing (with
// `error` set) when the work failed or the kernel offers no way to reset the mark.
[[nodiscard]] std::optional<PeakMemory> measure_peak_memory(const std::function<bool()>& work,
                                                            std::string& error);

}  // namespace dovrelle::bench

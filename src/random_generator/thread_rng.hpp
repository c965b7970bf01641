// The calling thread's random engine, seeded from the operating system on first use.
#pragma once

#include <cstdint>
#include <limits>

namespace dovrelle {

// A handle that draws from the engine of whichever thread calls it; it holds no state itself.
class ThreadRng {
public:
    // The engine draws 64-bit words.
    using result_type = std::uint64_t;

    // Smallest value a draw returns.
    [[nodiscard]] static constexpr result_type min() { return std::numeric_limits<result_type>::min(); }
    // Largest value a draw returns.
    [[nodiscard]] static constexpr result_type max() { return std::numeric_limits<result_type>::max(); }
    // One 64-bit draw from the calling thread's engine.
    [[nodiscard]] result_type operator()() const;
};

// Restarts the calling thread's engine from a fixed seed. For tests only: the program never calls
// it, so its draws always come from the operating system's seed.
void reseed_thread_rng_for_testing(std::uint64_t seed);

}  // namespace dovrelle

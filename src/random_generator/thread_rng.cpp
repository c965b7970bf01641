#include "random_generator/thread_rng.hpp"

#include <array>
#include <chrono>
#include <exception>
#include <random>
#include <thread>

namespace dovrelle {

namespace {

std::mt19937_64 make_os_seeded_engine() {
    // A 64-bit Mersenne Twister has 19968 bits of state; seeding it from a single 32-bit word would
    // leave most streams unreachable, so feed it a full block from the system source.
    std::array<std::uint32_t, 16> words{};
    try {
        std::random_device device;
        for (auto& word : words) {
            word = device();
        }
    } catch (const std::exception&) {
        // No system source (a locked-down sandbox): the values only need to look random, so the
        // clock and the thread's identity still give each run and thread its own stream, and no
        // exception escapes a draw.
        const auto ticks =
            static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
        const auto wall =
            static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
        const auto thread =
            static_cast<std::uint64_t>(std::hash<std::thread::id>{}(std::this_thread::get_id()));
        words = {static_cast<std::uint32_t>(ticks),  static_cast<std::uint32_t>(ticks >> 32),
                 static_cast<std::uint32_t>(wall),   static_cast<std::uint32_t>(wall >> 32),
                 static_cast<std::uint32_t>(thread), static_cast<std::uint32_t>(thread >> 32)};
    }
    std::seed_seq seed(words.begin(), words.end());
    return std::mt19937_64(seed);
}

std::mt19937_64& thread_engine() {
    thread_local std::mt19937_64 engine = make_os_seeded_engine();
    return engine;
}

}  // namespace

ThreadRng::result_type ThreadRng::operator()() const { return thread_engine()(); }

void reseed_thread_rng_for_testing(std::uint64_t seed) { thread_engine().seed(seed); }

}  // namespace dovrelle

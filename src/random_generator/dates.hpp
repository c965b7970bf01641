// Recent random dates for the core and custom date properties, always in UTC.
#pragma once

#include <chrono>
#include <string>

#include "random_generator/random_generator.hpp"

namespace dovrelle {

// A time in the core-date form "%Y-%m-%dT%H:%M:%S+00:00".
[[nodiscard]] std::string format_core_date(std::chrono::sys_seconds time);

// A time in the custom-date form "%Y-%m-%dT%H:%M:%SZ".
[[nodiscard]] std::string format_custom_date(std::chrono::sys_seconds time);

// 30 to 300 days before now at a random time of day, in the core-date form.
[[nodiscard]] std::string random_created_date(RandomGenerator& generator);
// As above, counted back from the given time.
[[nodiscard]] std::string random_created_date(RandomGenerator& generator, std::chrono::sys_seconds now);

// 1 to 30 days before now at a random time of day, in the core-date form.
[[nodiscard]] std::string random_modified_date(RandomGenerator& generator);
// As above, counted back from the given time.
[[nodiscard]] std::string random_modified_date(RandomGenerator& generator, std::chrono::sys_seconds now);

// Now moved 4 to 100 days back, keeping the time of day, in the custom-date form.
[[nodiscard]] std::string random_custom_create_date(RandomGenerator& generator);
// As above, counted back from the given time.
[[nodiscard]] std::string random_custom_create_date(RandomGenerator& generator, std::chrono::sys_seconds now);

// Now moved 0 to 72 hours back, in the custom-date form.
[[nodiscard]] std::string random_custom_save_date(RandomGenerator& generator);
// As above, counted back from the given time.
[[nodiscard]] std::string random_custom_save_date(RandomGenerator& generator, std::chrono::sys_seconds now);

}  // namespace dovrelle

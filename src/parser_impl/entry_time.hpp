// The date and time stamped on every entry a save writes.
#pragma once

#include <cstdint>
#include <ctime>

namespace dovrelle {

// An MS-DOS date and time as a ZIP header stores them.
struct DosDateTime {
    std::uint16_t time = 0;  // hours << 11 | minutes << 5 | seconds / 2
    std::uint16_t date = 0;  // (year - 1980) << 9 | month << 5 | day
};

// The calendar time of `when` in UTC (not in the local zone) as a DOS date and time; moments
// before 1980, which DOS cannot hold, give 1980-01-01 00:00:00.
[[nodiscard]] DosDateTime dos_date_time_utc(std::time_t when);

}  // namespace dovrelle

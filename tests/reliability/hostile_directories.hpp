// Packages whose central directory makes claims that cost whoever believes them: records that
// repeat a property part's name, point at the same bytes or overlap one another, sizes that run to
// the end of the file, and end records that name many overlapping directories.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace dovrelle::test {

// What a package of that shape is to give a load.
enum class LoadOutcome { Loads, Overlapping, SeveralDirectories };

struct HostileDirectory {
    const char* what;
    std::string bytes;
    LoadOutcome load;
    // A byte of the file that tells this package from one that differs there alone: within the
    // stored bytes the records name, or within the end records when no directory is placed.
    std::size_t telling_byte;
};

// Every shape, each about `blob_bytes` long and naming about `records` records.
[[nodiscard]] std::vector<HostileDirectory> hostile_directories(std::size_t blob_bytes, std::size_t records);

}  // namespace dovrelle::test

// A saved package is checked before its figures count: a fast save that wrote a broken archive
// would be no result at all.
#pragma once

#include <filesystem>
#include <string>

namespace dovrelle::bench {

// Opens `package` with libzip's consistency check and reads every entry to its end, so that
// each CRC is verified; false with `error` set at the first fault.
[[nodiscard]] bool check_archive(const std::filesystem::path& package, std::string& error);

}  // namespace dovrelle::bench

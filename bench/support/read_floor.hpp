// The least any reader of a package's properties must do: open the archive once with libzip
// (its central directory) and read docProps/core.xml.
#pragma once

#include <filesystem>
#include <string>

namespace dovrelle::bench {

// The bytes of docProps/core.xml, read in one open of the archive; false on any failure.
[[nodiscard]] bool read_core_part_once(const std::filesystem::path& package, std::string& content);

}  // namespace dovrelle::bench

// Looking into saved packages from the package tests: entries in order, methods, contents.
#pragma once

#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace dovrelle::test {

// One entry of an archive as a test sees it.
struct SeenEntry {
    std::string name;
    std::uint16_t method = 0;
    std::string content;  // decompressed
    std::string raw;      // as stored
};

// Every entry in central-directory order; fails the current test when the archive is unreadable.
[[nodiscard]] std::vector<SeenEntry> entries_of(const std::filesystem::path& archive);

// The names in a folder, to check that nothing stray was left behind.
[[nodiscard]] std::set<std::string> listing(const std::filesystem::path& folder);

}  // namespace dovrelle::test

// A font file read whole, and the search for the first readable one of a list.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace dovrelle {

// One font file read whole, in the order fonts are tried for a character.
struct FontSource {
    std::string name;                 // e.g. "cjk"
    std::vector<std::uint8_t> bytes;  // the file's bytes
    std::filesystem::path path;       // where it was read, so its bold sibling can be found
};

// The first file of the list that reads whole, or nothing; unreadable files are skipped silently.
[[nodiscard]] std::optional<FontSource> read_first_font(const std::vector<std::filesystem::path>& candidates,
                                                        std::string name);

}  // namespace dovrelle

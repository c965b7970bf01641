// Looking into an archive from the reliability tests, by libzip directly.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace dovrelle::test {

// One entry as the central directory describes it.
struct ListedEntry {
    std::string name;  // raw bytes of the stored name
    std::uint64_t size = 0;
    std::uint32_t crc = 0;

    bool operator==(const ListedEntry&) const = default;
};

// The entries in directory order; nothing when the file is no readable archive.
[[nodiscard]] std::optional<std::vector<ListedEntry>> list_entries(const std::filesystem::path& archive);

// True when every entry decompresses in full with the CRC and size its directory declares.
[[nodiscard]] bool every_entry_reads(const std::filesystem::path& archive);

// A whole file's bytes in one read (the shared helper reads byte by byte, slow for 50 MB under
// the sanitizers); nothing when it cannot be read.
[[nodiscard]] std::optional<std::string> file_bytes(const std::filesystem::path& path);

// True when the file holds exactly `bytes`, compared a piece at a time.
[[nodiscard]] bool file_equals(const std::filesystem::path& path, std::string_view bytes);

// The names of the files in a folder (not below it).
[[nodiscard]] std::set<std::string> names_in(const std::filesystem::path& folder);

// The decompressed content of the entry of exactly this name; nothing when it cannot be read.
[[nodiscard]] std::optional<std::string> entry_content(const std::filesystem::path& archive,
                                                       const std::string& name);

}  // namespace dovrelle::test

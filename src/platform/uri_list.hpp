// Turns a dragged "text/uri-list" into the local file paths it names.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string_view>
#include <vector>

namespace dovrelle {

// The entries of one list that are read. A list within the byte limit may still hold millions of
// entries; no drag a user makes names more files than this, and reading each costs time that a
// close of the window would wait for. The entries past it are ignored.
inline constexpr std::size_t k_max_list_entries = 4096;

// One entry per URI of the list, in order, for its first k_max_list_entries URIs; comment and
// blank lines are no entries. An entry is the file path of a file: URI of this machine (no host,
// or "localhost"), with the bytes it names; every other entry (another host, another scheme, a
// bad escape) is an empty path.
[[nodiscard]] std::vector<std::filesystem::path> parse_uri_list(std::string_view list);

}  // namespace dovrelle

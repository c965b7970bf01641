// Turns a dragged "text/uri-list" into the local file paths it names.
#pragma once

#include <filesystem>
#include <string_view>
#include <vector>

namespace dovrelle {

// One entry per URI of the list, in order; comment and blank lines are no entries. An entry is
// the file path of a file: URI of this machine (no host, or "localhost"), with the bytes it
// names; every other entry (another host, another scheme, a bad escape) is an empty path.
[[nodiscard]] std::vector<std::filesystem::path> parse_uri_list(std::string_view list);

}  // namespace dovrelle

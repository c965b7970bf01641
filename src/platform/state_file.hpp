// Reading and writing the small text files of the UI-state folder.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dovrelle {

// The whole content of a regular file of at most max_bytes; nothing when it is missing, not a
// regular file, larger, or cannot be read.
[[nodiscard]] std::optional<std::string> read_state_file(const std::filesystem::path& file,
                                                         std::uintmax_t max_bytes);

// The lines of a state file's content, without their line feeds and a carriage return before one.
[[nodiscard]] std::vector<std::string_view> state_file_lines(std::string_view content);

// Writes the content through a temporary file beside the target moved over it, so a crash
// mid-write leaves the previous file; false when it could not be written (nothing is left behind).
[[nodiscard]] bool write_state_file(const std::filesystem::path& file, std::string_view content);

}  // namespace dovrelle

// The UI memory (open sections, scroll positions) kept between runs in a small file of the
// UI-state folder, beside the window geometry.
#pragma once

#include <filesystem>
#include <optional>

#include "gui/ui_memory.hpp"

namespace dovrelle {

// The memory file's name inside the UI-state folder.
inline constexpr const char* k_ui_memory_file = "ui_memory.ini";

// The memory stored in the file; nothing when the file is missing, unreadable or damaged in any
// line, so the view starts as on a first run (sections open, scroll areas at the top).
[[nodiscard]] std::optional<UiMemory> read_ui_memory(const std::filesystem::path& file);

// Writes the memory through a temporary file moved over the old one; false when it could not be
// written. A key with a line break, which the format cannot hold, is left out.
[[nodiscard]] bool write_ui_memory(const std::filesystem::path& file, const UiMemory& memory);

}  // namespace dovrelle

// The window's position and size, kept between runs in a small file of the UI-state folder
// (ImGui's own ini keeps the inner windows, not the operating-system window).
#pragma once

#include <filesystem>
#include <optional>

namespace dovrelle {

// Position of the window's inner area on the screen and its inner size, in screen pixels.
struct WindowGeometry {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool operator==(const WindowGeometry&) const = default;
};

// The geometry file's name inside the UI-state folder.
inline constexpr const char* k_window_geometry_file = "window.ini";

// The geometry stored in the file; nothing when the file is missing, unreadable or malformed,
// or holds a size that is not positive.
[[nodiscard]] std::optional<WindowGeometry> read_window_geometry(const std::filesystem::path& file);

// Writes the geometry through a temporary file moved over the old one, so a crash mid-write
// leaves the previous geometry; false when it could not be written.
[[nodiscard]] bool write_window_geometry(const std::filesystem::path& file, const WindowGeometry& geometry);

}  // namespace dovrelle

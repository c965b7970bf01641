// Native open and save dialogs through the GTK 3 file chooser.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

#include "gui/platform.hpp"

namespace dovrelle {

// Runs a modal open dialog; nothing when cancelled or when GTK cannot start (no display).
[[nodiscard]] std::optional<std::filesystem::path> gtk_open_dialog(std::string_view title,
                                                                   const FileFilter& filter);
// Runs a modal save dialog proposing default_name, asking before it overwrites a file.
[[nodiscard]] std::optional<std::filesystem::path> gtk_save_dialog(std::string_view title,
                                                                   std::string_view default_name,
                                                                   const FileFilter& filter);

}  // namespace dovrelle

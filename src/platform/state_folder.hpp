// The folder of the GUI toolkit's persisted UI state.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace dovrelle {

// $XDG_DATA_HOME (else ~/.local/share) / app_name; nothing when neither variable gives a folder.
[[nodiscard]] std::optional<std::filesystem::path> state_folder(std::string_view app_name);

}  // namespace dovrelle

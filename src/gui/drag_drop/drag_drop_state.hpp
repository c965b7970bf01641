// What is dragged over the window, and the texts the drop step hands to the frame update.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace dovrelle {

// Files dragged over the window in the current frame.
struct DragDropState {
    std::vector<std::filesystem::path> hovered_files;  // in the order the platform reports them
    bool is_hovering = false;                          // a drag with at least one file is over the window
    bool is_valid = false;                             // at least one hovered path is acceptable
};

// The drop step's result; an absent text leaves the matching field of EditorApp unchanged.
struct StatusMessages {
    std::optional<std::string> status_text;  // for status_message
    std::optional<std::string> error_text;   // for error_message
};

}  // namespace dovrelle

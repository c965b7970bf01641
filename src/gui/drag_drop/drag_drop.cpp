#include "gui/drag_drop/drag_drop.hpp"

#include <algorithm>
#include <string>

#include "core/text.hpp"
#include "gui/drag_drop/drop_acceptance.hpp"

namespace dovrelle {

namespace {

// An empty path is how the shell passes on an entry the platform gave no file path for.
[[nodiscard]] std::vector<std::filesystem::path> entries_with_path(
    const std::vector<std::filesystem::path>& entries) {
    std::vector<std::filesystem::path> paths;
    paths.reserve(entries.size());
    for (const auto& entry : entries) {
        if (!entry.empty()) {
            paths.push_back(entry);
        }
    }
    return paths;
}

void reset_hover(DragDropState& state) {
    state.is_hovering = false;
    state.hovered_files.clear();
    state.is_valid = false;
}

}  // namespace

StatusMessages handle_drag_and_drop(const std::vector<std::filesystem::path>& hovered,
                                    const std::vector<std::filesystem::path>& dropped, DragDropState& state,
                                    const LoadCallback& on_load) {
    // Copies first: the load callback may run code that changes what the platform reports.
    const std::vector<std::filesystem::path> hovering = hovered;
    const std::vector<std::filesystem::path> dropping = dropped;

    if (!hovering.empty()) {
        state.is_hovering = true;
        state.hovered_files = entries_with_path(hovering);
        state.is_valid = std::ranges::any_of(state.hovered_files, is_acceptable_drop_path);
    } else {
        reset_hover(state);
    }

    if (dropping.empty()) {
        return {};
    }
    const std::vector<std::filesystem::path> paths = entries_with_path(dropping);
    reset_hover(state);
    if (paths.empty()) {
        return {};
    }
    const auto accepted = std::ranges::find_if(paths, is_acceptable_drop_path);
    if (accepted == paths.end()) {
        return StatusMessages{std::nullopt, std::string("No valid DOCX files found in dropped items")};
    }
    // Only the first acceptable file loads: the editor holds one document, a side one as well.
    on_load(*accepted);
    return StatusMessages{"Loaded file via drag & drop: " + path_display_text(*accepted), std::nullopt};
}

}  // namespace dovrelle

#include "gui/drag_drop/drag_drop.hpp"

#include <algorithm>
#include <iterator>
#include <string>

#include "core/text.hpp"
#include "gui/drag_drop/drop_acceptance.hpp"

namespace dovrelle {

namespace {

// An empty path is how the shell passes on an entry the platform gave no file path for.
[[nodiscard]] bool has_path(const std::filesystem::path& entry) { return !entry.empty(); }

[[nodiscard]] std::vector<std::filesystem::path> entries_with_path(
    const std::vector<std::filesystem::path>& entries) {
    std::vector<std::filesystem::path> paths;
    paths.reserve(entries.size());
    std::ranges::copy_if(entries, std::back_inserter(paths), has_path);
    return paths;
}

// True when the paths are those of the entries, in order: the hover of the last frame goes on.
[[nodiscard]] bool same_paths(const std::vector<std::filesystem::path>& paths,
                              const std::vector<std::filesystem::path>& entries) {
    auto path = paths.begin();
    for (const auto& entry : entries) {
        if (!has_path(entry)) {
            continue;
        }
        if (path == paths.end() || *path != entry) {
            return false;
        }
        ++path;
    }
    return path == paths.end();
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
    // A drag lasts many frames with one list: it is read again only when it changed.
    if (!hovered.empty()) {
        state.is_hovering = true;
        if (!same_paths(state.hovered_files, hovered)) {
            state.hovered_files = entries_with_path(hovered);
            state.is_valid = std::ranges::any_of(state.hovered_files, is_acceptable_drop_path);
        }
    } else {
        reset_hover(state);
    }

    if (dropped.empty()) {
        return {};
    }
    reset_hover(state);
    if (std::ranges::none_of(dropped, has_path)) {
        return {};
    }
    const auto accepted = std::ranges::find_if(dropped, is_acceptable_drop_path);
    if (accepted == dropped.end()) {
        return StatusMessages{std::nullopt, std::string("No valid DOCX files found in dropped items")};
    }
    // Only the first acceptable file loads: the editor holds one document, a side one as well. It
    // is copied first: the load callback may run code that changes what the platform reports.
    const std::filesystem::path path = *accepted;
    on_load(path);
    return StatusMessages{"Loaded file via drag & drop: " + path_display_text(path), std::nullopt};
}

}  // namespace dovrelle

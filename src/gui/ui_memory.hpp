// What the window remembers between runs besides its geometry: which property sections are open
// and where scroll areas stand. The GUI reads and updates it while it draws; the shell reads it
// from the UI-state folder at start and writes it back with the window geometry.
#pragma once

#include <map>
#include <string>

namespace dovrelle {

// The remembered view, keyed as the toolkit keys the widgets: a section by its header text, a
// scroll area by its id.
struct UiMemory {
    std::map<std::string, bool> open_sections;    // header text → open
    std::map<std::string, float> scroll_offsets;  // scroll area id → vertical offset, points

    bool operator==(const UiMemory&) const = default;
};

}  // namespace dovrelle

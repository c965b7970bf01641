#include "gui/sections/file_card.hpp"

#include <algorithm>
#include <vector>

#include "gui/widgets/frame.hpp"
#include "gui/widgets/palette.hpp"
#include "gui/widgets/text.hpp"

namespace dovrelle {

std::string card_file_name(std::string_view file_path) {
    // Read as path components: empty and "." steps say nothing about the name, and a path whose
    // last step is ".." or the root has no final name at all.
    std::vector<std::string_view> components;
    std::size_t start = 0;
    while (start <= file_path.size()) {
        const std::size_t end = std::min(file_path.find('/', start), file_path.size());
        const std::string_view component = file_path.substr(start, end - start);
        if (!component.empty() && component != ".") {
            components.push_back(component);
        }
        start = end + 1;
    }
    if (components.empty() || components.back() == "..") {
        return std::string(file_path);
    }
    return std::string(components.back());
}

void render_format_badge() {
    FrameStyle style;
    style.margins = symmetric_margins(4, 1);
    style.fill = palette::k_accent_blue;
    style.rounding = 3;
    FrameScope badge(style);
    text("DOCX", 9, palette::k_white);
}

void render_file_card(const DocumentMetadata& document) {
    text("📄", 14, palette::k_accent_blue);
    ImGui::SameLine(0, 6);
    text(card_file_name(document.file_path), 12, palette::k_white);
    ImGui::SameLine(0, 8);
    render_format_badge();
}

}  // namespace dovrelle

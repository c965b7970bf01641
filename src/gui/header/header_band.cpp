#include <string>

#include "assets/embedded_assets.hpp"
#include "gui/fonts/font_set.hpp"
#include "gui/header/header.hpp"
#include "gui/widgets/frame_record.hpp"
#include "gui/widgets/picture.hpp"
#include "gui/widgets/text.hpp"

namespace dovrelle {

void render_header(std::optional<TextureHandle>& logo_texture, bool& show_about, Platform& platform) {
    if (!logo_texture) {
        // Tried again every frame until it works; a broken picture only costs the fallback label.
        logo_texture = upload_picture(platform, assets::icon_png(), true);
    }
    ImGui::AlignTextToFramePadding();
    if (logo_texture) {
        ImGui::Image(logo_texture->id, ImVec2(24, 24));
    } else {
        text("📄", 24, palette::accent_blue);
    }
    ImGui::SameLine(0, 12);
    text("Dovrelle", 20, palette::white);
    ImGui::SameLine();
    text("-Kestrune", 14, palette::secondary_text);
    ImGui::SameLine(0, 8);
    // Appended rather than "v" + string: g++ 12 at -O3 reports a false -Wrestrict on the latter.
    std::string version = "v";
    version += k_version;
    text(version, k_body_text_size, palette::accent_blue);
    const ImVec2 min = ImGui::GetItemRectMin();
    const ImVec2 max = ImGui::GetItemRectMax();
    ImGui::GetWindowDrawList()->AddLine(ImVec2(min.x, max.y), max, to_u32(palette::accent_blue), 1.0F);
    const bool hovered = ImGui::IsItemHovered();
    record_item(version);
    if (hovered) {
        ImGui::SetMouseCursor(ImGuiMouseCursor_Hand);
        if (ImGui::IsMouseClicked(ImGuiMouseButton_Left)) {
            show_about = true;
        }
    }
}

}  // namespace dovrelle

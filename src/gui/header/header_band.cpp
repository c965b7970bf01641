#include <algorithm>
#include <string>

#include "assets/embedded_assets.hpp"
#include "gui/fonts/font_set.hpp"
#include "gui/header/header.hpp"
#include "gui/widgets/frame_record.hpp"
#include "gui/widgets/picture.hpp"
#include "gui/widgets/text.hpp"

namespace dovrelle {

namespace {

constexpr float k_logo_side = 24.0F;
constexpr float k_title_size = 20.0F;
constexpr float k_maker_size = 14.0F;
constexpr std::string_view k_title = "Dovrelle";
constexpr std::string_view k_maker = "-Kestrune";
constexpr std::string_view k_logo_fallback = "📄";

// The header's items sit on one middle line. ImGui starts every item of a line at the line's
// top, so each goes into a group from the top lowered by half the room it leaves; the row keeps
// the height of its tallest item.
template <class Draw>
void on_middle_line(float row_top, float row_height, float item_height, const Draw& draw) {
    ImGui::BeginGroup();
    ImGui::SetCursorScreenPos(
        ImVec2(ImGui::GetCursorScreenPos().x, row_top + std::max(0.0F, row_height - item_height) * 0.5F));
    draw();
    ImGui::EndGroup();
}

}  // namespace

void render_header(std::optional<TextureHandle>& logo_texture, bool& show_about, Platform& platform) {
    if (!logo_texture) {
        // Tried again every frame until it works; a broken picture only costs the fallback label.
        logo_texture = upload_picture(platform, assets::icon_png(), true);
    }
    // Appended rather than "v" + string: g++ 12 at -O3 reports a false -Wrestrict on the latter.
    std::string version = "v";
    version += k_version;
    const float logo_height = logo_texture ? k_logo_side : text_size(k_logo_fallback, k_logo_side).y;
    const float title_height = text_size(k_title, k_title_size).y;
    const float maker_height = text_size(k_maker, k_maker_size).y;
    const float version_height = text_size(version, k_body_text_size).y;
    const float row_height = std::max({logo_height, title_height, maker_height, version_height});
    const float row_top = ImGui::GetCursorScreenPos().y;

    on_middle_line(row_top, row_height, logo_height, [&] {
        if (logo_texture) {
            ImGui::Image(logo_texture->id, ImVec2(k_logo_side, k_logo_side));
        } else {
            text(k_logo_fallback, k_logo_side, palette::k_accent_blue);
        }
    });
    ImGui::SameLine(0, 12);
    on_middle_line(row_top, row_height, title_height, [] { text(k_title, k_title_size, palette::k_white); });
    ImGui::SameLine();
    on_middle_line(row_top, row_height, maker_height,
                   [] { text(k_maker, k_maker_size, palette::k_secondary_text); });
    ImGui::SameLine(0, 8);
    on_middle_line(row_top, row_height, version_height, [&] {
        text(version, k_body_text_size, palette::k_accent_blue);
        const ImVec2 min = ImGui::GetItemRectMin();
        const ImVec2 max = ImGui::GetItemRectMax();
        ImGui::GetWindowDrawList()->AddLine(ImVec2(min.x, max.y), max, to_u32(palette::k_accent_blue), 1.0F);
        record_item(version);
        if (ImGui::IsItemHovered()) {
            ImGui::SetMouseCursor(ImGuiMouseCursor_Hand);
            if (ImGui::IsMouseClicked(ImGuiMouseButton_Left)) {
                show_about = true;
            }
        }
    });
}

}  // namespace dovrelle

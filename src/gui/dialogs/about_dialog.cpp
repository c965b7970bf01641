#include <string>
#include <string_view>

#include "gui/dialogs/dialog_layout.hpp"
#include "gui/dialogs/dialogs.hpp"
#include "gui/fonts/font_set.hpp"
#include "gui/header/header.hpp"
#include "gui/widgets/frame_record.hpp"
#include "gui/widgets/text.hpp"

namespace dovrelle {

namespace {

constexpr float k_width = 480.0F;
constexpr float k_heading_size = 20.0F;
constexpr std::string_view k_site_label = "访问官网：Kestrune";
constexpr const char* k_site_url = "https://kestrune.example/";

// The link: underlined while hovered, the address as its tooltip, the browser on a click.
void site_link(Platform& platform) {
    text(k_site_label, k_body_text_size, palette::k_accent_blue);
    const bool hovered = ImGui::IsItemHovered();
    record_item(k_site_label);
    if (!hovered) {
        return;
    }
    const ImVec2 min = ImGui::GetItemRectMin();
    const ImVec2 max = ImGui::GetItemRectMax();
    ImGui::GetWindowDrawList()->AddLine(ImVec2(min.x, max.y), max, to_u32(palette::k_accent_blue), 1.0F);
    ImGui::SetMouseCursor(ImGuiMouseCursor_Hand);
    ImGui::SetTooltip("%s", k_site_url);
    if (ImGui::IsMouseClicked(ImGuiMouseButton_Left)) {
        // Nothing to tell the user when no browser starts: the address is in the tooltip.
        (void)platform.open_url(k_site_url);
    }
}

}  // namespace

void about_dialog(bool& open, Platform& platform) {
    if (!open) {
        return;
    }
    if (begin_dialog_window("关于 Varnolt", k_width)) {
        const Rgb body = default_text_colour();
        CentredColumn column("##about", ImGui::GetContentRegionAvail().x);
        column.item([] { text("Varnolt", k_heading_size, palette::k_white); });
        column.space(8);
        column.item([] {
            std::string version = "版本：";
            version += k_version;
            text(version, k_body_text_size, palette::k_white);
        });
        column.space(8);
        column.item([] { text("●", k_body_text_size, palette::k_green); });
        column.space(0);
        column.item([body] { text("升级状态：打开官网获取最新版本", k_body_text_size, body); });
        column.space(8);
        column.item([&] { site_link(platform); });
        column.space(12);
        column.item([&] {
            if (ImGui::Button("关闭")) {
                open = false;
            }
            record_item("关闭");
            record_text("关闭", k_body_text_size, body);
        });
    }
    end_dialog_window();
}

}  // namespace dovrelle

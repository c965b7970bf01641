#include "gui/ads/ad_panel.hpp"

#include <algorithm>

#include "assets/embedded_assets.hpp"
#include "gui/widgets/button.hpp"
#include "gui/widgets/frame.hpp"
#include "gui/widgets/frame_record.hpp"
#include "gui/widgets/picture.hpp"
#include "gui/widgets/text.hpp"

namespace dovrelle {

namespace {

// A label centred in a column of the given width that starts at the cursor.
void centred_text(std::string_view label, float size, Rgb colour, float left, float width) {
    const float w = text_size(label, size).x;
    ImGui::SetCursorScreenPos(
        ImVec2(left + std::max(0.0F, (width - w) * 0.5F), ImGui::GetCursorScreenPos().y));
    text(label, size, colour);
}

void centre_item(float item_width, float left, float width) {
    ImGui::SetCursorScreenPos(
        ImVec2(left + std::max(0.0F, (width - item_width) * 0.5F), ImGui::GetCursorScreenPos().y));
}

// Uploads the pictures on their first display. Once picture 1 exists, picture 2 is not tried
// again: its absence then only means picture 1 is shown in its turn too.
void ensure_textures(EditorApp& app, Platform& platform) {
    if (app.ad_primary_texture) {
        return;
    }
    app.ad_primary_texture = upload_picture(platform, assets::ad_primary_jpg(), true);
    if (!app.ad_secondary_texture) {
        app.ad_secondary_texture = upload_picture(platform, assets::ad_secondary_jpg(), true);
    }
}

}  // namespace

ImVec2 advertisement_picture_size(float aspect, float available_width, float height_budget) {
    const float widest = std::max(available_width - 24.0F, 100.0F);
    const float highest = std::max(height_budget - 80.0F, 200.0F);
    if (!(aspect > 0.0F)) {
        return ImVec2(0, 0);
    }
    const float width = std::min(std::min(widest / aspect, highest) * aspect, widest);
    return ImVec2(width, width / aspect);
}

void render_advertisement(EditorApp& app, Platform& platform, float height_budget, float available_width) {
    const float left = ImGui::GetCursorScreenPos().x;
    centred_text("ADvertisement 广告", 9, palette::k_white, left, available_width);
    ImGui::Dummy(ImVec2(0, 8));

    ensure_textures(app, platform);
    const bool second = app.current_ad == 1;
    const TextureHandle* shown = nullptr;
    const char* shown_name = "advertisement_primary";
    if (second && app.ad_secondary_texture) {
        shown = &*app.ad_secondary_texture;
        shown_name = "advertisement_secondary";
    } else if (app.ad_primary_texture) {
        shown = &*app.ad_primary_texture;
    }
    if (shown == nullptr) {
        centred_text("宣传图加载失败", 14, palette::k_secondary_text, left, available_width);
        return;
    }

    const float aspect =
        shown->height > 0 ? static_cast<float>(shown->width) / static_cast<float>(shown->height) : 1.0F;
    const ImVec2 size = advertisement_picture_size(aspect, available_width, height_budget);
    centre_item(size.x, left, available_width);
    ImGui::Image(shown->id, size);
    record_item(shown_name);
    ImGui::Dummy(ImVec2(0, 8));

    // The button follows the turn, not the picture: without picture 2 its turn still offers contact.
    const std::string_view label = second ? "立即联系" : "免费领取试用名额";
    const float widest = std::max(available_width - 24.0F, 100.0F);
    ButtonStyle style;
    style.fill = palette::k_accent_blue;
    style.min_size = ImVec2(std::min(widest, std::max(0.8F * size.x, 120.0F)), 32.0F);
    centre_item(std::max(style.min_size.x,
                         text_size(label, style.text_size).x + ImGui::GetStyle().FramePadding.x * 2.0F),
                left, available_width);
    if (filled_button(label, style)) {
        // A browser that cannot be started costs nothing but the page.
        (void)platform.open_url(second ? k_contact_page : k_referral_page);
    }
}

namespace {

// The panel in a column of the given width and available height. (ImGui's available width runs
// to the window's edge, past the margins of enclosing frames, so the column is given.)
void render_ad_panel_in(EditorApp& app, Platform& platform, float width, float height) {
    FrameStyle style;
    style.margins = uniform_margins(16);
    style.fill = palette::k_panel_fill;
    style.rounding = 8;
    const float inner_width = std::max(0.0F, width - 32.0F);
    style.min_width = inner_width;
    FrameScope frame(style);
    render_advertisement(app, platform, height - 64.0F, inner_width);
}

}  // namespace

void render_ad_panel(EditorApp& app, Platform& platform) {
    const ImVec2 available = ImGui::GetContentRegionAvail();
    render_ad_panel_in(app, platform, available.x, available.y);
}

void compare_ad_column(bool left_loaded, bool right_loaded, EditorApp& app, Platform& platform) {
    ImGui::Dummy(ImVec2(0, 16));
    const float available = ImGui::GetContentRegionAvail().x;
    FrameStyle style;
    style.margins = uniform_margins(16);
    style.fill = palette::k_panel_fill;
    style.stroke_width = 1;
    style.stroke = palette::k_outline;
    style.rounding = 8;
    const float inner_width = std::max(0.0F, available - 32.0F);
    style.min_width = inner_width;
    FrameScope frame(style);
    if (!left_loaded || !right_loaded) {
        ImGui::Dummy(ImVec2(0, 50));
        centred_text("广告", 14, palette::k_secondary_text, ImGui::GetCursorScreenPos().x, inner_width);
        ImGui::Dummy(ImVec2(0, 50));
        return;
    }
    ImGui::Dummy(ImVec2(0, 8));
    // Below the column's frame: its bottom margin and the space of 8 after the panel.
    const float height = ImGui::GetContentRegionAvail().y - 16.0F - 8.0F;
    render_ad_panel_in(app, platform, inner_width, height);
    ImGui::Dummy(ImVec2(0, 8));
}

}  // namespace dovrelle

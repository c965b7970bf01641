// The advertisement column: one of two pictures with its call-to-action button.
#pragma once

#include <imgui.h>

#include <string_view>

#include "gui/app/editor_app.hpp"
#include "gui/platform.hpp"

namespace dovrelle {

// The maker's page that goes with picture 1: the referral page with its invite code.
inline constexpr std::string_view k_referral_page = "https://kestrune.example/invite?inviteCode=K7Q2M9X4LB";
// The maker's page that goes with picture 2.
inline constexpr std::string_view k_contact_page = "https://kestrune.example/contact";

// The size a picture of the given aspect (width / height) is shown at, within the available
// width and the height budget; at least 100 wide and 200 high where the aspect allows.
[[nodiscard]] ImVec2 advertisement_picture_size(float aspect, float available_width, float height_budget);

// The framed panel beside the property sections; its budget is the available height less 64.
void render_ad_panel(EditorApp& app, Platform& platform);
// The panel's content laid out in available_width: heading, picture and button.
void render_advertisement(EditorApp& app, Platform& platform, float height_budget, float available_width);
// The comparison page's column: the panel once both sides hold a document, else a placeholder.
void compare_ad_column(bool left_loaded, bool right_loaded, EditorApp& app, Platform& platform);

}  // namespace dovrelle

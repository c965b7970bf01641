// Colours of the interface's palette and their conversion to ImGui colours.
#pragma once

#include <imgui.h>

#include <cstdint>

namespace dovrelle {

// An 8-bit colour; alpha 255 is opaque.
struct Rgb {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 255;

    bool operator==(const Rgb&) const = default;
};

// The colour as ImGui's floating-point form.
[[nodiscard]] inline ImVec4 to_vec4(Rgb c) {
    return ImVec4(static_cast<float>(c.r) / 255.0F, static_cast<float>(c.g) / 255.0F,
                  static_cast<float>(c.b) / 255.0F, static_cast<float>(c.a) / 255.0F);
}

// The colour as ImGui's packed form.
[[nodiscard]] constexpr ImU32 to_u32(Rgb c) {
    return (static_cast<ImU32>(c.a) << 24) | (static_cast<ImU32>(c.b) << 16) |
           (static_cast<ImU32>(c.g) << 8) | static_cast<ImU32>(c.r);
}

namespace palette {
inline constexpr Rgb k_window_fill{24, 26, 27};        // window background
inline constexpr Rgb k_panel_fill{32, 35, 37};         // panels and cards
inline constexpr Rgb k_raised_fill{40, 44, 47};        // raised and dark buttons
inline constexpr Rgb k_pressed_fill{48, 52, 56};       // pressed and open widgets
inline constexpr Rgb k_outline{62, 66, 70};            // outlines
inline constexpr Rgb k_accent_blue{64, 156, 255};      // accent
inline constexpr Rgb k_hover_blue{96, 163, 255};       // hovered and pressed strokes
inline constexpr Rgb k_green{46, 213, 115};            // ready, save
inline constexpr Rgb k_orange{255, 149, 0};            // modified
inline constexpr Rgb k_red{255, 69, 58};               // errors
inline constexpr Rgb k_muted_text{180, 185, 190};      // muted text
inline constexpr Rgb k_secondary_text{140, 145, 150};  // secondary text
inline constexpr Rgb k_white{255, 255, 255};           // labels on filled buttons
}  // namespace palette

}  // namespace dovrelle

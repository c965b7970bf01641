// The pictures compiled into the program (drawn by assets/make_assets.sh).
#pragma once

#include <cstddef>
#include <span>

namespace dovrelle::assets {

// 64×64 PNG: the window icon and the header logo.
[[nodiscard]] std::span<const std::byte> icon_png();
// 1536×2730 JPEG: the first advertisement picture.
[[nodiscard]] std::span<const std::byte> ad_primary_jpg();
// 1536×2730 JPEG: the second advertisement picture.
[[nodiscard]] std::span<const std::byte> ad_secondary_jpg();

}  // namespace dovrelle::assets

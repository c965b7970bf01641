#include "assets/embedded_assets.hpp"

// The symbols the assembler file defines around each embedded picture; their names are fixed there.
extern "C" {
// NOLINTBEGIN(readability-identifier-naming)
extern const std::byte dovrelle_asset_icon_png[];
extern const std::byte dovrelle_asset_icon_png_end[];
extern const std::byte dovrelle_asset_ad_primary_jpg[];
extern const std::byte dovrelle_asset_ad_primary_jpg_end[];
extern const std::byte dovrelle_asset_ad_secondary_jpg[];
extern const std::byte dovrelle_asset_ad_secondary_jpg_end[];
// NOLINTEND(readability-identifier-naming)
}

namespace dovrelle::assets {

std::span<const std::byte> icon_png() { return {dovrelle_asset_icon_png, dovrelle_asset_icon_png_end}; }

std::span<const std::byte> ad_primary_jpg() {
    return {dovrelle_asset_ad_primary_jpg, dovrelle_asset_ad_primary_jpg_end};
}

std::span<const std::byte> ad_secondary_jpg() {
    return {dovrelle_asset_ad_secondary_jpg, dovrelle_asset_ad_secondary_jpg_end};
}

}  // namespace dovrelle::assets

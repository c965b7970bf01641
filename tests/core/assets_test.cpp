#include <gtest/gtest.h>

#include <cstring>

#include "assets/embedded_assets.hpp"

namespace dovrelle {
namespace {

TEST(EmbeddedAssets, PicturesAreCompiledInWithTheirSignatures) {
    const auto icon = assets::icon_png();
    ASSERT_GT(icon.size(), 8u);
    EXPECT_EQ(std::memcmp(icon.data(), "\x89PNG\r\n\x1a\n", 8), 0);
    for (const auto picture : {assets::ad_primary_jpg(), assets::ad_secondary_jpg()}) {
        ASSERT_GT(picture.size(), 1000u);
        EXPECT_EQ(static_cast<unsigned char>(picture[0]), 0xFF);
        EXPECT_EQ(static_cast<unsigned char>(picture[1]), 0xD8);
        EXPECT_EQ(static_cast<unsigned char>(picture[picture.size() - 1]), 0xD9);
    }
}

}  // namespace
}  // namespace dovrelle

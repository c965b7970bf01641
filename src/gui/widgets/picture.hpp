// Decoding embedded PNG/JPEG pictures and uploading them as textures.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/error.hpp"
#include "gui/platform.hpp"

namespace dovrelle {

// A decoded picture: width*height RGBA8 pixels, rows top to bottom.
struct RgbaImage {
    std::vector<std::uint8_t> pixels;
    int width = 0;
    int height = 0;
};

// Decodes PNG or JPEG bytes to RGBA8; the error carries the decoder's reason.
[[nodiscard]] std::expected<RgbaImage, std::string> decode_picture(std::span<const std::byte> bytes);

// Decodes and uploads a picture; nothing when either step fails.
[[nodiscard]] std::optional<TextureHandle> upload_picture(Platform& platform,
                                                          std::span<const std::byte> bytes, bool linear);

}  // namespace dovrelle

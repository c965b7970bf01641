#include "gui/widgets/picture.hpp"

#include <stb_image.h>

#include <climits>
#include <memory>

namespace dovrelle {

std::expected<RgbaImage, std::string> decode_picture(std::span<const std::byte> bytes) {
    if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT_MAX)) {
        return std::unexpected(std::string("no picture data"));
    }
    int width = 0;
    int height = 0;
    int channels = 0;
    std::unique_ptr<stbi_uc, decltype(&stbi_image_free)> data(
        stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()), static_cast<int>(bytes.size()),
                              &width, &height, &channels, 4),
        &stbi_image_free);
    if (!data) {
        const char* reason = stbi_failure_reason();
        return std::unexpected(std::string(reason != nullptr ? reason : "unknown decoding error"));
    }
    RgbaImage image;
    image.width = width;
    image.height = height;
    const auto count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4U;
    image.pixels.assign(data.get(), data.get() + count);
    return image;
}

std::optional<TextureHandle> upload_picture(Platform& platform, std::span<const std::byte> bytes,
                                            bool linear) {
    auto image = decode_picture(bytes);
    if (!image) {
        return std::nullopt;
    }
    return platform.upload_texture(image->pixels, image->width, image->height, linear);
}

}  // namespace dovrelle

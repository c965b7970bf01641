#include "platform/font_discovery.hpp"

#include <array>
#include <string>
#include <string_view>

namespace dovrelle {

std::vector<std::filesystem::path> cjk_font_candidates() {
    return {
        "C:\\Windows\\Fonts\\msyh.ttc",
        "C:\\Windows\\Fonts\\msyhbd.ttc",
        "C:\\Windows\\Fonts\\msyh.ttf",
        "C:\\Windows\\Fonts\\simhei.ttf",
        "C:\\Windows\\Fonts\\SourceHanSansCN-Normal.otf",
        "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
    };
}

std::vector<std::filesystem::path> cjk_bold_font_candidates(const std::filesystem::path& regular) {
    // Each candidate's file name and that of the bold face of its family, in the same folder.
    struct BoldSibling {
        std::string_view regular;
        std::string_view bold;
    };
    constexpr std::array<BoldSibling, 5> k_siblings{{
        {"msyh.ttc", "msyhbd.ttc"},
        {"msyhbd.ttc", "msyhbd.ttc"},
        {"msyh.ttf", "msyhbd.ttf"},
        {"SourceHanSansCN-Normal.otf", "SourceHanSansCN-Bold.otf"},
        {"NotoSansCJK-Regular.ttc", "NotoSansCJK-Bold.ttc"},
    }};
    // The Windows candidates are written with backslashes, which are no separator here.
    const std::string text = regular.string();
    const std::size_t cut = text.find_last_of("/\\");
    const std::string_view name = std::string_view(text).substr(cut == std::string::npos ? 0 : cut + 1);
    const std::string folder = text.substr(0, cut == std::string::npos ? 0 : cut + 1);
    for (const BoldSibling& sibling : k_siblings) {
        if (name == sibling.regular) {
            return {std::filesystem::path(folder + std::string(sibling.bold))};
        }
    }
    return {};
}

std::vector<std::filesystem::path> text_font_candidates() {
    return {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"};
}

std::vector<std::filesystem::path> symbol_font_candidates() {
    return {
        "/usr/share/fonts/truetype/ancient-scripts/Symbola_hint.ttf",
        "/usr/share/fonts/truetype/Symbola.ttf",
    };
}

}  // namespace dovrelle

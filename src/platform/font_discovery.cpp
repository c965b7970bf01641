#include "platform/font_discovery.hpp"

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

// Font discovery: the bold file beside each CJK candidate.
#include "platform/font_discovery.hpp"

#include <gtest/gtest.h>

namespace dovrelle::test {
namespace {

TEST(BoldFace, EachCjkCandidateFindsTheBoldFileOfItsFamilyBesideIt) {
    const struct {
        const char* regular;
        std::vector<std::filesystem::path> bold;
    } cases[] = {
        {"C:\\Windows\\Fonts\\msyh.ttc", {"C:\\Windows\\Fonts\\msyhbd.ttc"}},
        {"C:\\Windows\\Fonts\\msyhbd.ttc", {"C:\\Windows\\Fonts\\msyhbd.ttc"}},  // already the bold face
        {"C:\\Windows\\Fonts\\msyh.ttf", {"C:\\Windows\\Fonts\\msyhbd.ttf"}},
        {"C:\\Windows\\Fonts\\simhei.ttf", {}},  // SimHei has no bold face
        {"C:\\Windows\\Fonts\\SourceHanSansCN-Normal.otf", {"C:\\Windows\\Fonts\\SourceHanSansCN-Bold.otf"}},
        {"/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
         {"/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc"}},
        {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(cjk_bold_font_candidates(c.regular), c.bold) << c.regular;
    }
    // Every candidate but SimHei has one.
    std::size_t with_bold = 0;
    for (const auto& candidate : cjk_font_candidates()) {
        with_bold += cjk_bold_font_candidates(candidate).empty() ? 0 : 1;
    }
    EXPECT_EQ(with_bold, cjk_font_candidates().size() - 1);
}

}  // namespace
}  // namespace dovrelle::test

// The header row: logo, title, maker and version share one middle line, whatever their sizes.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "gui/harness.hpp"
#include "gui/header/header.hpp"

namespace dovrelle::test {
namespace {

// The vertical middle of what the header drew in one colour from the atlas: the line box of its
// first glyph (the glyph's quad less its offset from the line's top), or of the picture drawn
// with the given texture.
class DrawnRow {
public:
    explicit DrawnRow(const FontSet& fonts) : fonts_(fonts) {}

    [[nodiscard]] std::optional<float> text_middle(Rgb colour, float size, char32_t first) const {
        const ImU32 wanted = to_u32(colour);
        const ImFont* font = fonts_.font(size);
        const ImFontGlyph* glyph = font->FindGlyph(static_cast<ImWchar>(first));
        for (const ImDrawVert* v : vertices(ImGui::GetIO().Fonts->TexID)) {
            if (v->col == wanted) {
                return v->pos.y - glyph->Y0 + size * 0.5F;
            }
        }
        return std::nullopt;
    }

    [[nodiscard]] std::optional<float> picture_middle(ImTextureID texture) const {
        std::optional<float> top;
        std::optional<float> bottom;
        for (const ImDrawVert* v : vertices(texture)) {
            top = std::min(top.value_or(v->pos.y), v->pos.y);
            bottom = std::max(bottom.value_or(v->pos.y), v->pos.y);
        }
        if (!top) {
            return std::nullopt;
        }
        return (*top + *bottom) * 0.5F;
    }

private:
    // The vertices of the frame's draw commands with this texture, in drawing order.
    [[nodiscard]] static std::vector<const ImDrawVert*> vertices(ImTextureID texture) {
        std::vector<const ImDrawVert*> out;
        const ImDrawData* data = ImGui::GetDrawData();
        for (int l = 0; l < data->CmdListsCount; ++l) {
            const ImDrawList* list = data->CmdLists[l];
            for (const ImDrawCmd& cmd : list->CmdBuffer) {
                if (cmd.TextureId != texture || cmd.UserCallback != nullptr) {
                    continue;
                }
                for (unsigned int i = 0; i < cmd.ElemCount; ++i) {
                    out.push_back(&list->VtxBuffer[static_cast<int>(
                        cmd.VtxOffset + list->IdxBuffer[static_cast<int>(cmd.IdxOffset + i)])]);
                }
            }
        }
        return out;
    }

    const FontSet& fonts_;
};

TEST(HeaderRow, LogoTitleMakerAndVersionAreCentredOnOneLine) {
    GuiHarness gui;
    std::optional<TextureHandle> logo;
    bool show_about = false;
    gui.draw_instead([&](Platform& platform) { render_header(logo, show_about, platform); });
    gui.frames(2);
    ASSERT_TRUE(logo);
    const DrawnRow row(shared_test_fonts());
    const std::optional<float> logo_middle = row.picture_middle(logo->id);
    const std::optional<float> title = row.text_middle(palette::k_white, 20, U'D');
    const std::optional<float> maker = row.text_middle(palette::k_secondary_text, 14, U'-');
    const std::optional<float> version = row.text_middle(palette::k_accent_blue, k_body_text_size, U'v');
    ASSERT_TRUE(logo_middle && title && maker && version);
    EXPECT_NEAR(*title, *logo_middle, 0.5F);
    EXPECT_NEAR(*maker, *logo_middle, 0.5F);
    EXPECT_NEAR(*version, *logo_middle, 0.5F);

    // The version stays the label that opens the About dialog, recorded where it is drawn.
    std::string version_label = "v";
    version_label += k_version;
    const std::optional<RecordedItem> label = gui.record().find_item(version_label);
    ASSERT_TRUE(label);
    EXPECT_NEAR((label->min.y + label->max.y) * 0.5F, *logo_middle, 0.5F);
    ASSERT_TRUE(gui.click(version_label));
    EXPECT_TRUE(show_about);
}

}  // namespace
}  // namespace dovrelle::test

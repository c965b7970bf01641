// The default font of the window: what ImGui draws by itself (window titles, plain buttons,
// tooltips) uses the body font, not the smallest size baked.
#include <gtest/gtest.h>
#include <imgui.h>

#include "gui/fonts/font_set.hpp"

namespace dovrelle::test {
namespace {

// An ImGui context of its own over an atlas, made current while it lives.
class Context {
public:
    explicit Context(ImFontAtlas& atlas) : context_(ImGui::CreateContext(&atlas)) {
        ImGui::SetCurrentContext(context_);
        ImGuiIO& io = ImGui::GetIO();
        io.IniFilename = nullptr;
        io.DisplaySize = ImVec2(640.0F, 480.0F);
        io.DeltaTime = 1.0F / 60.0F;
    }
    ~Context() { ImGui::DestroyContext(context_); }
    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;

    // The font a frame starts with.
    [[nodiscard]] ImFont* frame_font() {
        ImGui::SetCurrentContext(context_);
        unsigned char* pixels = nullptr;
        int width = 0;
        int height = 0;
        ImGui::GetIO().Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
        ImGui::NewFrame();
        ImFont* font = ImGui::GetFont();
        ImGui::EndFrame();
        return font;
    }

private:
    ImGuiContext* context_;
};

TEST(ShellDefaultFont, IsTheBodyFontAfterEveryBuildEvenWithSmallerSizesBaked) {
    ImFontAtlas atlas;
    Context context(atlas);
    FontSet fonts({});
    fonts.add_text("tiny", 9.0F);
    ASSERT_TRUE(fonts.build(atlas));
    ASSERT_NE(fonts.font(9.0F), fonts.font(k_body_text_size));
    EXPECT_EQ(ImGui::GetIO().FontDefault, fonts.font(k_body_text_size));
    EXPECT_EQ(context.frame_font(), fonts.font(k_body_text_size));
    EXPECT_FLOAT_EQ(fonts.font(k_body_text_size)->FontSize, k_body_text_size);

    // A rebuild frees the old fonts: the default must follow to the new body font.
    fonts.add_text("x", 8.0F);
    ASSERT_TRUE(fonts.build(atlas));
    EXPECT_EQ(ImGui::GetIO().FontDefault, fonts.font(k_body_text_size));
    EXPECT_EQ(context.frame_font(), fonts.font(k_body_text_size));
}

TEST(ShellDefaultFont, AContextSharingTheAtlasStartsFramesInTheBodyFont) {
    ImFontAtlas atlas;
    FontSet fonts({});
    fonts.add_text("tiny", 9.0F);
    {
        Context builder(atlas);
        ASSERT_TRUE(fonts.build(atlas));
    }
    // This context never saw a build, so its own default was never set.
    Context later(atlas);
    EXPECT_EQ(ImGui::GetIO().FontDefault, nullptr);
    EXPECT_EQ(later.frame_font(), fonts.font(k_body_text_size));
}

TEST(ShellDefaultFont, BuildingAnotherAtlasLeavesTheContextsDefaultAlone) {
    ImFontAtlas own;
    Context context(own);
    FontSet own_fonts({});
    ASSERT_TRUE(own_fonts.build(own));
    ImFont* const body = ImGui::GetIO().FontDefault;
    ASSERT_NE(body, nullptr);

    ImFontAtlas other;
    FontSet other_fonts({});
    ASSERT_TRUE(other_fonts.build(other));
    EXPECT_EQ(ImGui::GetIO().FontDefault, body);
    EXPECT_EQ(context.frame_font(), body);
}

}  // namespace
}  // namespace dovrelle::test

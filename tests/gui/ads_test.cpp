// The advertisement panel: picture size, the button and page of each turn, the comparison column.
#include <gtest/gtest.h>

#include "gui/ads/ad_panel.hpp"
#include "gui/harness.hpp"
#include "support/docx_builder.hpp"
#include "support/temp_dir.hpp"

namespace dovrelle::test {
namespace {

constexpr float k_aspect = 1536.0F / 2730.0F;

TEST(AdvertisementSize, FollowsTheWidthAndTheBudgetWithTheirFloors) {
    const struct {
        float width;
        float budget;
        float shown_width;
    } cases[] = {
        {300, 600, 276},             // width-limited
        {300, 300, 220 * k_aspect},  // height-limited: budget − 80
        {300, 100, 200 * k_aspect},  // very low: at least 200 high
        {50, 2000, 100},             // very narrow: at least 100 wide
    };
    for (const auto& c : cases) {
        const ImVec2 size = advertisement_picture_size(k_aspect, c.width, c.budget);
        EXPECT_NEAR(size.x, c.shown_width, 0.01F) << c.width << " " << c.budget;
        EXPECT_NEAR(size.y, size.x / k_aspect, 0.01F);
    }
    EXPECT_NEAR(advertisement_picture_size(k_aspect, 300, 600).y, 490.6F, 0.1F);
}

class AdPanel : public ::testing::Test {
protected:
    // Draws the panel's content in a column 300 wide with a budget of 600.
    void draw_column() {
        gui_.draw_instead([this](Platform& platform) {
            ImGui::BeginChild("column", ImVec2(300, 700));
            render_advertisement(*gui_.app, platform, 600, ImGui::GetContentRegionAvail().x);
            ImGui::EndChild();
        });
    }

    GuiHarness gui_;
};

TEST_F(AdPanel, FirstTurnShowsPictureOneWithTheReferralButton) {
    draw_column();
    gui_.frame();
    EXPECT_TRUE(gui_.drew("ADvertisement 广告"));
    ASSERT_EQ(gui_.platform.uploaded_textures.size(), 2U);  // both pictures, once
    const auto picture = gui_.record().find_item("advertisement_primary");
    ASSERT_TRUE(picture);
    EXPECT_NEAR(picture->max.x - picture->min.x, 276, 0.5);
    EXPECT_NEAR(picture->max.y - picture->min.y, 490.6, 0.5);
    const auto button = gui_.record().find_item("免费领取试用名额");
    ASSERT_TRUE(button);
    EXPECT_NEAR(button->max.x - button->min.x, 220.8, 0.5);
    EXPECT_NEAR(button->max.y - button->min.y, 32, 0.5);

    ASSERT_TRUE(gui_.click("免费领取试用名额"));
    ASSERT_EQ(gui_.platform.opened_urls.size(), 1U);
    EXPECT_EQ(gui_.platform.opened_urls[0], "https://kestrune.example/invite?inviteCode=K7Q2M9X4LB");
    EXPECT_EQ(gui_.platform.uploaded_textures.size(), 2U);
}

TEST_F(AdPanel, SecondTurnShowsPictureTwoAndContactEvenWithoutPictureTwo) {
    draw_column();
    gui_.app->current_ad = 1;
    gui_.frame();
    EXPECT_TRUE(gui_.record().find_item("advertisement_secondary"));
    ASSERT_TRUE(gui_.click("立即联系"));
    ASSERT_EQ(gui_.platform.opened_urls.size(), 1U);
    EXPECT_EQ(gui_.platform.opened_urls[0], "https://kestrune.example/contact");

    // The button follows the turn, not the picture.
    gui_.app->ad_secondary_texture.reset();
    gui_.frame();
    EXPECT_TRUE(gui_.record().find_item("advertisement_primary"));
    EXPECT_TRUE(gui_.drew("立即联系"));
    EXPECT_EQ(gui_.platform.uploaded_textures.size(), 2U);  // picture 2 is not tried again

    gui_.platform.open_url_result = false;  // a browser that cannot start is ignored
    ASSERT_TRUE(gui_.click("立即联系"));
    EXPECT_EQ(gui_.platform.opened_urls.size(), 2U);
}

TEST_F(AdPanel, ComparisonColumnWaitsForBothSides) {
    bool left = true;
    bool right = false;
    gui_.draw_instead([&](Platform& platform) {
        ImGui::BeginChild("column", ImVec2(320, 760));
        compare_ad_column(left, right, *gui_.app, platform);
        ImGui::EndChild();
    });
    gui_.frame();
    EXPECT_TRUE(gui_.drew("广告"));
    EXPECT_FALSE(gui_.drew("ADvertisement 广告"));
    EXPECT_TRUE(gui_.platform.uploaded_textures.empty());
    right = true;
    gui_.frame();
    EXPECT_FALSE(gui_.drew("广告"));
    EXPECT_TRUE(gui_.drew("ADvertisement 广告"));
    const auto picture = gui_.record().find_item("advertisement_primary");
    ASSERT_TRUE(picture);
    // Inside the column's frame (16) and the panel's (16), less 24: 320 − 64 − 24.
    EXPECT_NEAR(picture->max.x - picture->min.x, 232, 0.5);
    EXPECT_LE(picture->max.x, 320 - 32 + 8);  // within the panel on the right too
}

TEST(AdRotation, TheEditorsPanelSwitchesAfterThirtySecondsOfTheClock) {
    TempDir dir;
    const auto path = dir / "plan.docx";
    DocxParts parts;
    parts.core = core_xml("<dc:title>Plan</dc:title>");
    docx_package(parts).write(path);
    GuiHarness gui;
    gui.platform.open_answers.push_back(path);
    gui.app->open_file_requested = true;
    gui.frames(2);
    ASSERT_TRUE(gui.app->document);
    EXPECT_TRUE(gui.drew("免费领取试用名额"));
    gui.platform.clock = 30.0;
    gui.frame();
    EXPECT_TRUE(gui.drew("立即联系"));
    EXPECT_TRUE(gui.record().find_item("advertisement_secondary"));
    gui.platform.clock = 45.0;
    gui.frame();
    EXPECT_NEAR(gui.platform.repaint_requests.back(), 15.0, 1e-4);
    gui.platform.clock = 60.0;
    gui.frame();
    EXPECT_TRUE(gui.drew("免费领取试用名额"));
}

}  // namespace
}  // namespace dovrelle::test

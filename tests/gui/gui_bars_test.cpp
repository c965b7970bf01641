// Toolbar states, the status indicator and the status bar, with a document loaded.
#include <gtest/gtest.h>

#include "gui/harness.hpp"
#include "gui/header/header.hpp"
#include "support/docx_builder.hpp"
#include "support/temp_dir.hpp"

namespace dovrelle::test {
namespace {

class GuiBars : public ::testing::Test {
protected:
    void SetUp() override {
        DocxParts parts;
        parts.core = core_xml("<dc:title>Plan</dc:title>");
        path_ = dir_ / "plan.docx";
        docx_package(parts).write(path_);
        gui_.platform.open_answers.push_back(path_);
        gui_.app->open_file_requested = true;
        gui_.frames(2);
        ASSERT_TRUE(gui_.app->document);
    }

    [[nodiscard]] bool enabled(std::string_view label) const {
        const auto item = gui_.record().find_item(label);
        return item && item->enabled;
    }

    TempDir dir_;
    std::filesystem::path path_;
    GuiHarness gui_;
};

TEST_F(GuiBars, LoadedWithoutEditsShowsReadyAndTheFileSize) {
    EXPECT_FALSE(enabled("💾 保存到文件"));
    EXPECT_TRUE(enabled("🗑 清空所有"));
    EXPECT_TRUE(enabled("🎲 智能填充"));
    EXPECT_TRUE(enabled("📤 导出CSV"));
    EXPECT_TRUE(enabled("🔄 恢复"));
    EXPECT_TRUE(gui_.drew("已就绪"));
    EXPECT_TRUE(gui_.drew("自动备份已启用"));
    EXPECT_TRUE(gui_.drew(format_file_size(std::filesystem::file_size(path_))));
    EXPECT_FALSE(gui_.drew("未加载文件"));
}

TEST_F(GuiBars, OneEditEnablesSaveAndShowsTheCounts) {
    gui_.app->edit_buffers["core.title"] = "Plan B";
    gui_.app->modified_fields["core.title"] = "Plan";
    gui_.frame();
    EXPECT_TRUE(enabled("💾 保存到文件"));
    EXPECT_TRUE(gui_.drew("1 unsaved changes"));
    EXPECT_TRUE(gui_.drew("1 个字段已修改"));
    ASSERT_TRUE(gui_.click("💾 保存到文件"));
    EXPECT_TRUE(gui_.app->show_confirm_save);
}

TEST_F(GuiBars, RestoreDropsEditsAndAFailedOneKeepsThem) {
    gui_.app->edit_buffers["core.title"] = "Plan B";
    gui_.app->modified_fields["core.title"] = "Plan";
    gui_.frame();
    ASSERT_TRUE(gui_.click("🔄 恢复"));
    EXPECT_TRUE(gui_.app->modified_fields.empty());
    EXPECT_EQ(gui_.app->status_message, "Loaded: " + path_.string());

    gui_.app->modified_fields["core.title"] = "Plan";
    const std::string size_text = format_file_size(std::filesystem::file_size(path_));
    ASSERT_TRUE(gui_.drew(size_text));
    std::filesystem::remove(path_);
    gui_.frame();
    EXPECT_FALSE(gui_.drew(size_text));  // the size label disappears with the file
    ASSERT_TRUE(gui_.click("🔄 恢复"));
    ASSERT_TRUE(gui_.app->error_message);
    EXPECT_TRUE(gui_.app->error_message->starts_with("Failed to reload file: IO error: "))
        << *gui_.app->error_message;
    EXPECT_EQ(gui_.app->modified_fields.size(), 1U);
    EXPECT_TRUE(gui_.app->document);
}

}  // namespace
}  // namespace dovrelle::test

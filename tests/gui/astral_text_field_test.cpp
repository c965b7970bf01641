// Characters above U+FFFF (and the Private Use Area a document holds) in the editor's text fields:
// typed, pasted, copied and saved exactly, and a field nobody edited is never rewritten.
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "core/load.hpp"
#include "core/text.hpp"
#include "gui/harness.hpp"
#include "gui/widgets/clipboard_stand_ins.hpp"
#include "gui/widgets/text_field.hpp"
#include "support/docx_builder.hpp"
#include "support/temp_dir.hpp"

namespace dovrelle::test {
namespace {

// The system clipboard as the shell's functions see it.
struct FakeClipboard {
    std::string text;

    explicit FakeClipboard(ImGuiIO& io) {
        io.ClipboardUserData = this;
        io.GetClipboardTextFn = [](void* self) { return static_cast<FakeClipboard*>(self)->text.c_str(); };
        io.SetClipboardTextFn = [](void* self, const char* text) {
            static_cast<FakeClipboard*>(self)->text = text;
        };
    }
};

// Types the text as the window shell hands characters over, one frame for all of it.
void type_as_the_shell(GuiHarness& gui, std::string_view text) {
    for (char32_t c : utf8_to_scalars(text)) {
        add_input_character(static_cast<unsigned int>(c));
    }
    gui.frame();
}

void press_with_ctrl(GuiHarness& gui, ImGuiKey key) {
    ImGui::GetIO().KeyCtrl = true;
    gui.press_key(key);
    ImGui::GetIO().KeyCtrl = false;
}

// U+E000 or whichever code point now stands in for 😀: a document that holds it as itself.
[[nodiscard]] std::string stand_in_of_grinning_face() {
    const std::optional<char32_t> code = shared_test_fonts().stand_ins().carrier(U'😀');
    std::string text;
    append_utf8(text, code.value_or(0xE000));
    return text;
}

class AstralTextField : public ::testing::Test {
protected:
    AstralTextField() : clipboard_routes_(ImGui::GetIO(), shared_test_fonts().stand_ins()) {}

    void open(std::string_view title) {
        const auto path = dir_ / "document.docx";
        DocxParts parts;
        parts.core =
            core_xml("<dc:title>" + std::string(title) + "</dc:title><dc:creator>𠮷田 🙂</dc:creator>");
        parts.app = app_xml("<Company>Co</Company>");
        docx_package(parts).write(path);
        gui_.platform.open_answers.push_back(path);
        gui_.app->open_file_requested = true;
        gui_.frames(2);
        ASSERT_EQ(gui_.app->current_file, path);
    }

    void save() {
        ASSERT_TRUE(gui_.click("💾 保存到文件"));
        gui_.frames(2);
        ASSERT_TRUE(gui_.click("确认修改"));
        ASSERT_FALSE(gui_.app->error_message) << *gui_.app->error_message;
    }

    TempDir dir_;
    GuiHarness gui_;
    FakeClipboard system_clipboard_{ImGui::GetIO()};
    ClipboardStandIns clipboard_routes_;
};

TEST_F(AstralTextField, TypedAndPastedCharactersReachTheFileExactly) {
    const std::string own_stand_in = stand_in_of_grinning_face();
    const struct {
        const char* name;
        std::string title;
        std::string clipboard;
        std::function<void(GuiHarness&)> edit;
        std::string saved;
    } cases[] = {
        {"typed at the end", "Plan 😀 2024", "",
         [](GuiHarness& gui) {
             gui.press_key(ImGuiKey_End);
             type_as_the_shell(gui, "X");
             type_as_the_shell(gui, "🎉𠮷Z");
         },
         "Plan 😀 2024X🎉𠮷Z"},
        {"pasted over everything", "Plan 😀 2024", "🎉 Launch plan 𠮷",
         [](GuiHarness& gui) {
             press_with_ctrl(gui, ImGuiKey_A);
             press_with_ctrl(gui, ImGuiKey_V);
         },
         "🎉 Launch plan 𠮷"},
        {"deleted before an emoji", "😀😀 x", "",
         [](GuiHarness& gui) {
             gui.press_key(ImGuiKey_End);
             gui.press_key(ImGuiKey_Backspace);
             gui.press_key(ImGuiKey_Backspace);
         },
         "😀😀"},
        // The document holds Private Use Area code points itself, one of them the stand-in 😀 has.
        {"private use kept", own_stand_in + " 😀 \xEF\xA3\xBF", "",
         [](GuiHarness& gui) {
             gui.press_key(ImGuiKey_End);
             type_as_the_shell(gui, "\xEE\x80\x81!");  // U+E001 typed
         },
         own_stand_in + " 😀 \xEF\xA3\xBF\xEE\x80\x81!"},
    };
    for (const auto& c : cases) {
        open(c.title);
        system_clipboard_.text = c.clipboard;
        ASSERT_TRUE(gui_.click("core.title")) << c.name;
        c.edit(gui_);
        EXPECT_EQ(gui_.app->edit_buffers.at("core.title"), c.saved) << c.name;
        EXPECT_EQ(gui_.app->modified_fields.size(), 1U) << c.name;
        save();
        const Result<DocumentMetadata> saved = load_document(dir_ / "document.docx");
        ASSERT_TRUE(saved) << c.name;
        EXPECT_EQ(saved->core.title, c.saved) << c.name;
        EXPECT_EQ(saved->core.creator, "𠮷田 🙂") << c.name;
        gui_.frames(2);
        ASSERT_TRUE(gui_.click("OK")) << c.name;
    }
}

TEST_F(AstralTextField, AFieldClickedAndLeftIsNotRewritten) {
    open("Plan 😀 2024 \xEE\x80\x80");
    ASSERT_TRUE(gui_.click("core.creator"));
    gui_.press_key(ImGuiKey_End);
    gui_.press_key(ImGuiKey_Home);
    ASSERT_TRUE(gui_.click("core.title"));
    gui_.press_key(ImGuiKey_End);
    gui_.frames(2);
    EXPECT_TRUE(gui_.app->modified_fields.empty());
    EXPECT_EQ(gui_.app->edit_buffers.at("core.title"), "Plan 😀 2024 \xEE\x80\x80");
    EXPECT_EQ(gui_.app->edit_buffers.at("core.creator"), "𠮷田 🙂");
}

TEST_F(AstralTextField, CopyingOutOfAFieldGivesTheRealCharacters) {
    const std::string text = "计划 😀 𠮷 " + stand_in_of_grinning_face();
    std::string value = text;
    for (const bool editable : {true, false}) {
        gui_.draw_instead([&](Platform&) {
            if (editable) {
                (void)text_field("##field", value);
            } else {
                read_only_text_field("##field", value);
            }
            record_item("field");
        });
        gui_.frame();
        system_clipboard_.text.clear();
        ASSERT_TRUE(gui_.click("field"));
        press_with_ctrl(gui_, ImGuiKey_A);
        press_with_ctrl(gui_, ImGuiKey_C);
        EXPECT_EQ(system_clipboard_.text, text) << editable;
        EXPECT_EQ(value, text) << editable;
    }
}

TEST(AstralTextFieldWithoutStandIns, TextsThatNeedOneMoreAreNeitherRewrittenNorPasted) {
    FontSet fonts({});  // a table of its own, used up here
    GuiHarness gui(fonts);
    FakeClipboard system_clipboard(ImGui::GetIO());
    const ClipboardStandIns clipboard_routes(ImGui::GetIO(), fonts.stand_ins());
    for (char32_t c = k_first_stand_in; c <= k_last_stand_in; ++c) {
        ASSERT_TRUE(fonts.stand_ins().carrier(0x20000 + c));
    }
    const std::string fresh = "new \xF0\xB0\x80\x80";  // U+30000
    std::string too_new = fresh;
    std::string plain = "plain";
    gui.draw_instead([&](Platform&) {
        (void)text_field("##too_new", too_new);
        record_item("too new");
        (void)text_field("##plain", plain);
        record_item("plain");
    });
    gui.frame();
    ASSERT_TRUE(gui.click("too new"));
    gui.press_key(ImGuiKey_End);
    type_as_the_shell(gui, "x");
    EXPECT_EQ(too_new, fresh);

    system_clipboard.text = "pasted \xF0\xB0\x80\x81";  // U+30001
    ASSERT_TRUE(gui.click("plain"));
    press_with_ctrl(gui, ImGuiKey_V);
    EXPECT_EQ(plain, "plain");
}

}  // namespace
}  // namespace dovrelle::test

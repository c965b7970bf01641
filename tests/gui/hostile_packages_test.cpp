// Hostile packages through the window: opened into the editor and into either side of the
// comparison page, each one shows its error (the earlier document staying) or the values it
// holds, the window keeps drawing frames, and a good package still loads afterwards.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/text.hpp"
#include "gui/app/compare_mode.hpp"
#include "gui/compare_fixture.hpp"
#include "gui/pages/compare/document_slot_panel.hpp"

namespace dovrelle::test {
namespace {

// A Deflate stream of `prefix`, `count` copies of 'a' and `suffix` in one fixed-Huffman block:
// 258 bytes cost 13 bits, so a few hundred kilobytes on disk inflate to tens of megabytes.
std::string deflate_bomb(std::string_view prefix, std::uint64_t count, std::string_view suffix) {
    std::string out;
    std::uint32_t buffer = 0;
    int filled = 0;
    const auto put = [&](std::uint32_t value, int bits) {  // least significant bit first
        for (int i = 0; i < bits; ++i) {
            buffer |= ((value >> i) & 1U) << filled;
            if (++filled == 8) {
                out.push_back(static_cast<char>(buffer));
                buffer = 0;
                filled = 0;
            }
        }
    };
    const auto huffman = [&](std::uint32_t code, int bits) {  // Huffman codes go most significant bit first
        for (int i = bits - 1; i >= 0; --i) {
            put((code >> i) & 1U, 1);
        }
    };
    const auto symbol = [&](unsigned s) {
        if (s < 144) {
            huffman(0x30 + s, 8);
        } else if (s < 256) {
            huffman(0x190 + (s - 144), 9);
        } else if (s < 280) {
            huffman(s - 256, 7);
        } else {
            huffman(0xC0 + (s - 280), 8);
        }
    };
    put(1, 1);  // last block
    put(1, 2);  // fixed codes
    for (const char c : prefix) {
        symbol(static_cast<unsigned char>(c));
    }
    symbol('a');
    std::uint64_t left = count - 1;
    for (; left >= 258; left -= 258) {
        symbol(285);    // length 258
        huffman(0, 5);  // distance 1
    }
    for (; left > 0; --left) {
        symbol('a');
    }
    for (const char c : suffix) {
        symbol(static_cast<unsigned char>(c));
    }
    symbol(256);
    if (filled > 0) {
        out.push_back(static_cast<char>(buffer));
    }
    return out;
}

const std::string k_app = app_xml("<Company>Acme 公司</Company><Pages>3</Pages>");

// An entry of the given name and content with every other option at its default.
ZipEntrySpec entry(std::string name, std::string content) {
    ZipEntrySpec made;
    made.name = std::move(name);
    made.content = std::move(content);
    return made;
}

// A good package with the usual parts and these entries appended.
std::string package_with(const DocxParts& parts, const std::vector<ZipEntrySpec>& extra = {}) {
    ZipBuilder builder = docx_package(parts);
    for (const ZipEntrySpec& entry : extra) {
        builder.add(entry);
    }
    return builder.build();
}

std::string plain_package() {
    return package_with(DocxParts{core_xml("<dc:title>Plain</dc:title>"), k_app, std::nullopt});
}

struct Hostile {
    const char* what;
    std::string file_name;  // may hold folders, blanks, CJK and bytes that are not UTF-8
    std::function<std::string()> bytes;
    const char* error_prefix;                                // nothing: the package loads
    std::vector<std::pair<std::string, std::string>> shown;  // field key → value drawn
    std::vector<std::string> absent;                         // field keys the load leaves empty
};

std::vector<Hostile> hostile_packages() {
    std::vector<Hostile> cases;
    cases.push_back({"not a ZIP",
                     "text.docx",
                     [] { return std::string("PK but not an archive\n"); },
                     "ZIP error: ",
                     {},
                     {}});
    cases.push_back({"empty file", "empty.docx", [] { return std::string(); }, "ZIP error: ", {}, {}});
    cases.push_back({"truncated archive",
                     "cut.docx",
                     [] {
                         const std::string good = plain_package();
                         return good.substr(0, good.size() / 2);
                     },
                     "ZIP error: ",
                     {},
                     {}});
    cases.push_back({"central directory outside the file",
                     "outside.docx",
                     [] {
                         std::string bytes = plain_package();
                         const std::size_t end = bytes.rfind(std::string("PK\x05\x06", 4));
                         for (int i = 0; i < 4; ++i) {
                             bytes[end + 16 + i] = static_cast<char>(i == 3 ? 0x7F : 0xF0);
                         }
                         return bytes;
                     },
                     "ZIP error: ",
                     {},
                     {}});
    cases.push_back({"encrypted core part",
                     "secret.docx",
                     [] {
                         ZipEntrySpec core =
                             entry("docProps/core.xml", core_xml("<dc:title>Hidden</dc:title>"));
                         core.encrypted_flag = true;
                         return package_with(DocxParts{std::nullopt, k_app, std::nullopt}, {core});
                     },
                     nullptr,
                     {{"app.company", "Acme 公司"}, {"app.pages", "3"}},
                     {"core.title"}});
    cases.push_back({"decompression bomb in core.xml",
                     "bomb.docx",
                     [] {
                         const std::string core = core_xml("<dc:title>@</dc:title>");
                         const std::size_t at = core.find('@');
                         ZipEntrySpec bomb = entry("docProps/core.xml", {});
                         bomb.raw_stream =
                             deflate_bomb(core.substr(0, at), std::uint64_t{64} << 20, core.substr(at + 1));
                         bomb.declared_size = 1024;  // the central directory lies about it
                         return package_with(DocxParts{std::nullopt, k_app, std::nullopt}, {bomb});
                     },
                     nullptr,
                     {{"app.company", "Acme 公司"}},
                     {"core.title"}});
    cases.push_back(
        {"malformed core.xml",
         "malformed.docx",
         [] {
             return package_with(DocxParts{
                 core_xml("<dc:title>Before</dc:title><dc:creator>张三</dc:creator>"
                          "<dc:subject>x</dc:description><cp:lastModifiedBy>After</cp:lastModifiedBy>"),
                 k_app, std::nullopt});
         },
         nullptr,
         {{"core.title", "Before"}, {"core.creator", "张三"}, {"app.company", "Acme 公司"}},
         {"core.last_modified_by"}});
    cases.push_back({"app.xml not UTF-8",
                     "latin1.docx",
                     [] {
                         return package_with(DocxParts{core_xml("<dc:title>Kept</dc:title>"),
                                                       app_xml("<Company>Caf\xe9</Company>"), std::nullopt});
                     },
                     nullptr,
                     {{"core.title", "Kept"}},
                     {"app.company"}});
    cases.push_back({"duplicate entry names",
                     "twice.docx",
                     [] {
                         return package_with(
                             DocxParts{core_xml("<dc:title>Plain</dc:title>"), k_app, std::nullopt},
                             {entry("word/document.xml", "<again/>"), entry("docProps/app.xml", k_app)});
                     },
                     nullptr,
                     {{"core.title", "Plain"}, {"app.company", "Acme 公司"}},
                     {}});
    cases.push_back({"entry names with .., absolute and not UTF-8",
                     "names.docx",
                     [] {
                         return package_with(
                             DocxParts{core_xml("<dc:title>Plain</dc:title>"), k_app, std::nullopt},
                             {entry("../../escaped.txt", "x"), entry("/etc/dovrelle-absolute.txt", "x"),
                              entry("word/../../up.txt", "x"), entry("word/media/\xff\xfe\x80.bin", "x")});
                     },
                     nullptr,
                     {{"core.title", "Plain"}, {"app.company", "Acme 公司"}},
                     {}});
    cases.push_back(
        {"every kind of XML escaping and CJK",
         "escapes.docx",
         [] {
             return package_with(DocxParts{core_xml("<dc:title>&lt;a&gt; &amp; &quot;b&quot; &apos;c&apos; "
                                                    "&#x4E2D;&#25991; 汉字 😀</dc:title>"
                                                    "<dc:creator>李&#x56DB;</dc:creator>"),
                                           app_xml("<Company>&#xFF21;&#x1F600;&amp;Co</Company>"),
                                           std::nullopt});
         },
         nullptr,
         {{"core.title", "<a> & \"b\" 'c' 中文 汉字 😀"}, {"core.creator", "李四"}, {"app.company", "Ａ😀&Co"}},
         {}});
    cases.push_back({"path with blanks, CJK and bytes that are not UTF-8",
                     "文件 夹/r\xe9sum\xe9 \xff 报告.docx",
                     [] { return plain_package(); },
                     nullptr,
                     {{"core.title", "Plain"}, {"app.company", "Acme 公司"}},
                     {}});
    return cases;
}

class HostilePackagesInTheWindow : public ::testing::Test {
protected:
    std::filesystem::path write(const Hostile& c) {
        const std::filesystem::path path = dir_ / c.file_name;
        std::filesystem::create_directories(path.parent_path());
        write_file(path, c.bytes());
        return path;
    }

    // Answers the next open dialog with the path, clicks the button that asks for it and runs the
    // frame whose open step loads it.
    static void open_by_button(GuiHarness& gui, const std::filesystem::path& path, std::string_view label,
                               std::size_t nth = 0) {
        gui.platform.open_answers.push_back(path);
        ASSERT_TRUE(gui.click(label, nth)) << label;
        gui.frame();
        EXPECT_TRUE(gui.platform.open_answers.empty()) << "the dialog was not opened";
    }

    TempDir dir_;
};

TEST_F(HostilePackagesInTheWindow, EditorShowsTheErrorOrThePartialValuesAndKeepsWorking) {
    for (const Hostile& c : hostile_packages()) {
        SCOPED_TRACE(c.what);
        GuiHarness gui;
        const auto previous = write_titled_docx(dir_, "previous.docx", "之前");
        open_through_dialog(gui, previous);
        ASSERT_TRUE(gui.app->document);
        gui.app->edit_buffers["core.title"] = "未保存";
        gui.app->modified_fields["core.title"] = "之前";
        gui.frame();

        const auto path = write(c);
        open_by_button(gui, path, "📁 打开文件");
        // The unsaved edit is left only once the user confirms it (the dialog has its place after
        // its first frame).
        gui.frame();
        ASSERT_TRUE(gui.click("确认离开"));
        gui.frame();
        if (c.error_prefix != nullptr) {
            ASSERT_TRUE(gui.app->error_message);
            EXPECT_TRUE(gui.app->error_message->starts_with(std::string("加载失败: ") + c.error_prefix))
                << *gui.app->error_message;
            EXPECT_TRUE(gui.drew(*gui.app->error_message));
            EXPECT_EQ(gui.app->status_message, "Failed to load: " + path_display_text(path));
            // The earlier document and its unsaved edit are still there.
            EXPECT_EQ(gui.app->current_file, previous);
            EXPECT_EQ(gui.app->document->core.title, "之前");
            EXPECT_EQ(gui.app->edit_buffers.at("core.title"), "未保存");
            EXPECT_EQ(gui.app->modified_fields.size(), 1U);
        } else {
            EXPECT_FALSE(gui.app->error_message) << *gui.app->error_message;
            EXPECT_EQ(gui.app->current_file, path);
            EXPECT_EQ(gui.app->status_message, "Loaded: " + path_display_text(path));
            EXPECT_TRUE(gui.drew("Loaded: " + path_display_text(path)));
            EXPECT_TRUE(gui.app->modified_fields.empty());
            for (const auto& [key, value] : c.shown) {
                const auto buffer = gui.app->edit_buffers.find(key);
                ASSERT_NE(buffer, gui.app->edit_buffers.end()) << key;
                EXPECT_EQ(buffer->second, value) << key;
            }
            for (const std::string& key : c.absent) {
                EXPECT_FALSE(gui.app->edit_buffers.contains(key)) << key;
            }
        }

        gui.frames(5);
        const auto good = write_titled_docx(dir_, "good.docx", "之后");
        open_by_button(gui, good, "📁 打开文件");
        if (gui.app->show_unsaved_warning) {
            gui.frame();
            ASSERT_TRUE(gui.click("确认离开"));
            gui.frame();
        }
        EXPECT_EQ(gui.app->current_file, good);
        EXPECT_EQ(gui.app->document->core.title, "之后");
        EXPECT_FALSE(gui.app->error_message);
        EXPECT_EQ(gui.app->edit_buffers.at("core.title"), "之后");
        EXPECT_TRUE(gui.drew("Loaded: " + good.string()));
    }
}

TEST_F(HostilePackagesInTheWindow, EachComparisonSideShowsTheErrorOrThePartialValuesAndKeepsWorking) {
    for (const CompareSide side : {CompareSide::Left, CompareSide::Right}) {
        const std::size_t nth = side == CompareSide::Left ? 0 : 1;
        for (const Hostile& c : hostile_packages()) {
            SCOPED_TRACE(std::string(c.what) + (side == CompareSide::Left ? ", left" : ", right"));
            GuiHarness gui;
            enter_compare_mode(*gui.app);
            const auto left = write_titled_docx(dir_, "left.docx", "左边", "王五");
            const auto right = write_titled_docx(dir_, "right.docx", "右边", "王五");
            open_through_dialog(gui, left);
            open_through_dialog(gui, right);
            ASSERT_TRUE(gui.app->compare_state->result);
            const auto& kept_path = side == CompareSide::Left ? left : right;
            const ComparisonResult before = *gui.app->compare_state->result;

            const auto path = write(c);
            open_by_button(gui, path, "打开新文件", nth);
            const CompareState& state = *gui.app->compare_state;
            const DocumentSlot& slot = side == CompareSide::Left ? state.left : state.right;
            if (c.error_prefix != nullptr) {
                ASSERT_TRUE(slot.error);
                EXPECT_TRUE(slot.error->starts_with(std::string("加载失败: ") + c.error_prefix))
                    << *slot.error;
                EXPECT_FALSE(gui.app->error_message);
                EXPECT_EQ(gui.app->status_message, "加载比较文件失败: " + path_display_text(path));
                EXPECT_TRUE(gui.drew("错误: " + *slot.error));
                // The side keeps its earlier document, and the comparison made with it stays.
                EXPECT_EQ(slot.path, kept_path);
                ASSERT_TRUE(slot.metadata);
                EXPECT_EQ(slot.metadata->core.title, side == CompareSide::Left ? "左边" : "右边");
                EXPECT_EQ(state.result, before);
                EXPECT_EQ(state.active_side, side);
            } else {
                EXPECT_FALSE(slot.error) << *slot.error;
                EXPECT_FALSE(gui.app->error_message) << *gui.app->error_message;
                EXPECT_EQ(slot.path, path);
                EXPECT_EQ(gui.app->status_message, "已加载比较文件: " + path_display_text(path));
                ASSERT_TRUE(state.result);
                EXPECT_FALSE(state.needs_compare);
                for (const auto& [key, value] : c.shown) {
                    EXPECT_TRUE(gui.drew(value)) << key << ": " << value;
                }
                if (const auto name = slot_display_name(path)) {
                    EXPECT_TRUE(gui.drew(*name)) << *name;
                }
            }

            gui.frames(5);
            const auto good = write_titled_docx(dir_, "good.docx", "之后");
            open_by_button(gui, good, "打开新文件", nth);
            const DocumentSlot& now =
                side == CompareSide::Left ? gui.app->compare_state->left : gui.app->compare_state->right;
            EXPECT_EQ(now.path, good);
            EXPECT_FALSE(now.error);
            EXPECT_FALSE(gui.app->error_message);
            ASSERT_TRUE(gui.app->compare_state->result);
            EXPECT_TRUE(gui.drew("之后"));
        }
    }
}

}  // namespace
}  // namespace dovrelle::test

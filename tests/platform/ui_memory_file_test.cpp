// The UI memory file: what the next run reads back of the open sections and scroll positions, and
// what it refuses; a missing or damaged file gives the first run's view.
#include "platform/ui_memory_file.hpp"

#include <gtest/gtest.h>

#include "support/temp_dir.hpp"
#include "support/zip_builder.hpp"

namespace dovrelle::test {
namespace {

constexpr const char* k_core = "🏷 Core Properties";
constexpr const char* k_app = "⚙ Application Properties";
constexpr const char* k_scroll_area = "##property_scroll";

TEST(UiMemoryFile, WrittenMemoryReadsBackAndReplacesTheOldOne) {
    TempDir dir;
    const auto file = dir / "ui_memory.ini";
    UiMemory memory;
    memory.open_sections = {{k_core, false}, {k_app, true}, {"a]b [x]", false}};
    memory.scroll_offsets = {{k_scroll_area, 240.0F}, {"##other", 12.5F}};
    ASSERT_TRUE(write_ui_memory(file, UiMemory{{{k_core, true}}, {}}));
    ASSERT_TRUE(write_ui_memory(file, memory));
    EXPECT_EQ(read_ui_memory(file), memory);
    EXPECT_FALSE(std::filesystem::exists(dir / "ui_memory.ini.tmp"));

    // A key the format cannot hold is left out; the rest still reads back.
    UiMemory with_break = memory;
    with_break.open_sections["two\nlines"] = false;
    ASSERT_TRUE(write_ui_memory(file, with_break));
    EXPECT_EQ(read_ui_memory(file), memory);
    EXPECT_FALSE(write_ui_memory(dir / "missing" / "ui_memory.ini", memory));
}

TEST(UiMemoryFile, MissingOrDamagedFilesGiveNothing) {
    TempDir dir;
    const auto file = dir / "ui_memory.ini";
    EXPECT_FALSE(read_ui_memory(file));
    const char* damaged[] = {
        "[Section][🏷 Core Properties]\n",                               // no value
        "[Section][🏷 Core Properties]\nOpen=2\n",                       // not a flag
        "[Section][🏷 Core Properties]\nY=10\n",                         // the other kind's value
        "[Section][]\nOpen=0\n",                                           // no key
        "[Scroll][##property_scroll]\nY=-4\n",                             // before the top
        "[Scroll][##property_scroll]\nY=nan\n",                            // not a number
        "[Scroll][##property_scroll]\nY=12px\n",                           // trailing text
        "[Scroll][##property_scroll]\nY=1e999\n",                          // out of range
        "[Window][Dovrelle]\nPos=1,2\n",                                   // another file's block
        "Open=0\n",                                                        // a value without its block
        "[Section][🏷 Core Properties]\nOpen=0\n[Section][x\nOpen=1\n",  // one bad block of two
    };
    for (const char* content : damaged) {
        write_file(file, content);
        EXPECT_FALSE(read_ui_memory(file)) << content;
    }
    write_file(file, std::string(70 * 1024, '\n'));  // far larger than any memory
    EXPECT_FALSE(read_ui_memory(file));
    std::filesystem::create_directory(dir / "folder.ini");
    EXPECT_FALSE(read_ui_memory(dir / "folder.ini"));

    // Blank lines and line ends written on Windows are no damage; an empty file is an empty memory.
    write_file(
        file, "\r\n[Section][🏷 Core Properties]\r\nOpen=0\r\n\r\n[Scroll][##property_scroll]\r\nY=96\r\n");
    EXPECT_EQ(read_ui_memory(file), (UiMemory{{{k_core, false}}, {{k_scroll_area, 96.0F}}}));
    write_file(file, "");
    EXPECT_EQ(read_ui_memory(file), UiMemory{});
}

}  // namespace
}  // namespace dovrelle::test

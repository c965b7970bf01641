// The window geometry kept between runs: what a second start reads back, and what it refuses.
#include "platform/window_geometry.hpp"

#include <gtest/gtest.h>

#include "support/temp_dir.hpp"
#include "support/zip_builder.hpp"

namespace dovrelle::test {
namespace {

TEST(WindowGeometryFile, WrittenGeometryReadsBackAndReplacesTheOldOne) {
    TempDir dir;
    const auto file = dir / "window.ini";
    ASSERT_TRUE(write_window_geometry(file, WindowGeometry{120, -40, 1000, 700}));
    ASSERT_TRUE(write_window_geometry(file, WindowGeometry{10, 20, 1280, 800}));
    EXPECT_EQ(read_window_geometry(file), (WindowGeometry{10, 20, 1280, 800}));
    EXPECT_FALSE(std::filesystem::exists(dir / "window.ini.tmp"));
}

TEST(WindowGeometryFile, MissingOrMalformedFilesGiveNothing) {
    TempDir dir;
    const auto file = dir / "window.ini";
    EXPECT_FALSE(read_window_geometry(file));
    const char* bad[] = {
        "",
        "[Window][Dovrelle]\nPos=1,2\n",                        // no size
        "[Window][Dovrelle]\nSize=800,600\n",                   // no position
        "[Window][Other]\nPos=1,2\nSize=800,600\n",             // another section
        "[Window][Dovrelle]\nPos=1,2\nSize=0,600\n",            // no area
        "[Window][Dovrelle]\nPos=1,2\nSize=800x600\n",          // not a pair
        "[Window][Dovrelle]\nPos=1,2\nSize=800,600px\n",        // trailing text
        "[Window][Dovrelle]\nPos=1,2\nSize=99999999999,600\n",  // out of range
    };
    for (const char* content : bad) {
        write_file(file, content);
        EXPECT_FALSE(read_window_geometry(file)) << content;
    }
    write_file(file, "[Window][Dovrelle]\r\nPos=-5,7\r\nSize=900,650\r\n");
    EXPECT_EQ(read_window_geometry(file), (WindowGeometry{-5, 7, 900, 650}));
    // A folder where the file should be is no geometry either, and cannot be written over.
    std::filesystem::create_directory(dir / "folder.ini");
    EXPECT_FALSE(read_window_geometry(dir / "folder.ini"));
    EXPECT_FALSE(write_window_geometry(dir / "missing" / "window.ini", WindowGeometry{0, 0, 800, 600}));
}

}  // namespace
}  // namespace dovrelle::test

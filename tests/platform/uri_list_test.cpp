// The dragged "text/uri-list" reader: only file: URIs of this machine become paths, with the
// bytes they name; every other entry stays an entry without a path; a long list is read only so far.
#include "platform/uri_list.hpp"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace dovrelle::test {
namespace {

struct ListCase {
    std::string_view name;
    std::string list;
    std::vector<std::string> entries;  // native path bytes; "" for an entry without a path
};

[[nodiscard]] std::vector<std::string> native_entries(std::string_view list) {
    std::vector<std::string> entries;
    for (const auto& path : parse_uri_list(list)) {
        entries.push_back(path.native());
    }
    return entries;
}

TEST(UriList, EntriesAndTheirPaths) {
    using namespace std::string_literals;
    const std::vector<ListCase> cases = {
        {"plain", "file:///tmp/a.docx\r\n", {"/tmp/a.docx"}},
        {"localhost in any case",
         "file://localhost/tmp/a.docx\r\nfile://LocalHost/tmp/b.doc\r\n",
         {"/tmp/a.docx", "/tmp/b.doc"}},
        {"another host, even with a local path", "file://fileserver.example/tmp/doc.docx\r\n", {""}},
        {"host without a path", "file://x\r\n", {""}},
        {"bad escape does not cut the path", "file:///tmp/doc.docx%zz\r\n", {""}},
        {"escaped NUL", "file:///tmp/%00.docx\r\n", {""}},
        {"escaped slash", "file:///tmp/a%2Fb.docx\r\n", {""}},
        {"other scheme", "https://example.com/report.docx\r\n", {""}},
        {"relative file URI", "file:tmp/a.docx\r\n", {""}},
        {"NUL inside an entry", "file:///tmp/a.docx\0.txt\r\n"s, {""}},
        {"order kept, entries without a path too",
         "https://example.com/x\r\nfile:///a.docx\r\nfile://x\r\n",
         {"", "/a.docx", ""}},
        {"escaped space and UTF-8", "file:///tmp/a%20b%E4%B8%AD.docx\r\n", {"/tmp/a b\xE4\xB8\xAD.docx"}},
        {"bytes that are not UTF-8 kept", "file:///tmp/%FF%FE.docx\r\n", {"/tmp/\xFF\xFE.docx"}},
        {"comments and blank lines are no entries",
         "# from a file manager\r\n\r\nfile:///a.doc\r\n\r\n",
         {"/a.doc"}},
        {"LF alone, no final line end", "file:///a.docx\nfile:///b.docx", {"/a.docx", "/b.docx"}},
        {"a NUL after the list", "file:///a.docx\r\n\0\0"s, {"/a.docx"}},
        {"empty list", "", {}},
        {"only line ends", "\r\n\r\n", {}},
    };
    for (const ListCase& c : cases) {
        EXPECT_EQ(native_entries(c.list), c.entries) << c.name;
    }
}

TEST(UriList, ReadsOnlyTheFirstEntriesOfALongList) {
    std::string list;
    for (std::size_t i = 0; i + 1 < k_max_list_entries; ++i) {
        list += i % 2 == 0 ? "file:///d/" + std::to_string(i) + ".txt\r\n" : "https://example.com/\r\n";
    }
    list += "# a comment is no entry\r\nfile:///d/last.docx\r\n";
    const std::vector<std::string> read = native_entries(list);
    ASSERT_EQ(read.size(), k_max_list_entries);
    EXPECT_EQ(read.front(), "/d/0.txt");
    EXPECT_EQ(read[1], "");
    EXPECT_EQ(read.back(), "/d/last.docx");

    // Past the bound, documents too are ignored.
    std::string longer = list;
    for (int i = 0; i < 10'000; ++i) {
        longer += "file:///d/more.docx\r\n";
    }
    EXPECT_EQ(native_entries(longer), read);
}

}  // namespace
}  // namespace dovrelle::test

#include "package/package_inspect.hpp"

#include <gtest/gtest.h>
#include <zip.h>

#include "parser_impl/entry_reader.hpp"
#include "parser_impl/zip_archive.hpp"

namespace dovrelle::test {

std::vector<SeenEntry> entries_of(const std::filesystem::path& path) {
    std::vector<SeenEntry> seen;
    auto archive = ZipArchive::open(path);
    EXPECT_TRUE(archive.has_value()) << path;
    if (!archive) {
        return seen;
    }
    for (std::uint64_t i = 0; i < archive->entry_count(); ++i) {
        auto info = archive->info(i);
        auto content = read_whole_entry(*archive, i, std::uint64_t{1} << 30);
        EXPECT_TRUE(info.has_value() && content.has_value()) << path << " entry " << i;
        if (!info || !content) {
            return seen;
        }
        SeenEntry entry{info->name, info->method, std::move(*content), {}};
        zip_file_t* raw = zip_fopen_index(archive->handle(), i, ZIP_FL_COMPRESSED);
        if (raw != nullptr) {
            char chunk[8192];
            for (zip_int64_t n; (n = zip_fread(raw, chunk, sizeof chunk)) > 0;) {
                entry.raw.append(chunk, static_cast<std::size_t>(n));
            }
            zip_fclose(raw);
        }
        seen.push_back(std::move(entry));
    }
    return seen;
}

std::set<std::string> listing(const std::filesystem::path& folder) {
    std::set<std::string> names;
    for (const auto& item : std::filesystem::directory_iterator(folder)) {
        names.insert(item.path().filename().string());
    }
    return names;
}

}  // namespace dovrelle::test

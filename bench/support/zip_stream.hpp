// A minimal ZIP writer for generated benchmark packages: entries are appended one after the
// other with their already-deflated bytes, then the central directory.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace dovrelle::bench {

class ZipStream {
public:
    // Creates (truncates) the file; false when it cannot be opened.
    [[nodiscard]] bool open(const std::filesystem::path& path);
    // Appends an entry: Deflate for `deflate`, else Stored; `data` is what goes on disk.
    [[nodiscard]] bool add(std::string_view name, std::string_view data, std::uint32_t crc,
                           std::uint64_t uncompressed_size, bool deflate);
    // Adds a central record named `name` for the bytes of the last entry added, none of its own:
    // a directory that names one stored entry many times.
    [[nodiscard]] bool repeat_last(std::string_view name);
    // Writes the central directory and closes the file.
    [[nodiscard]] bool finish();

private:
    struct Entry {
        std::string name;
        std::uint32_t crc = 0;
        std::uint32_t compressed = 0;
        std::uint32_t uncompressed = 0;
        std::uint32_t offset = 0;
        std::uint16_t method = 0;
    };
    struct Closer {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };
    [[nodiscard]] bool put(std::string_view bytes);

    std::unique_ptr<std::FILE, Closer> file_;
    std::uint64_t offset_ = 0;
    std::vector<Entry> entries_;
};

// Raw Deflate of `data` at `level` (0 gives stored blocks); empty on a zlib failure.
[[nodiscard]] std::string deflate_raw(std::string_view data, int level);
// CRC-32 of `data`.
[[nodiscard]] std::uint32_t crc_of(std::string_view data);

}  // namespace dovrelle::bench

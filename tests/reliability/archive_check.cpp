#include "reliability/archive_check.hpp"

#include <zip.h>

#include <cstdio>
#include <memory>

namespace dovrelle::test {

namespace {

struct Discard {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
using Archive = std::unique_ptr<zip_t, Discard>;

Archive open_archive(const std::filesystem::path& path) {
    int code = 0;
    return Archive(zip_open(path.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code));
}

}  // namespace

std::optional<std::vector<ListedEntry>> list_entries(const std::filesystem::path& path) {
    Archive archive = open_archive(path);
    if (!archive) {
        return std::nullopt;
    }
    std::vector<ListedEntry> entries;
    const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(archive.get(), static_cast<zip_uint64_t>(i), ZIP_FL_ENC_RAW, &st) != 0) {
            return std::nullopt;
        }
        entries.push_back(ListedEntry{st.name, st.size, st.crc});
    }
    return entries;
}

bool every_entry_reads(const std::filesystem::path& path) {
    Archive archive = open_archive(path);
    if (!archive) {
        return false;
    }
    const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
    std::string buffer(1 << 16, '\0');
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_file_t* file = zip_fopen_index(archive.get(), static_cast<zip_uint64_t>(i), 0);
        if (file == nullptr) {
            return false;
        }
        zip_int64_t n = 0;
        // libzip checks the CRC and the size when the end of the entry is read.
        while ((n = zip_fread(file, buffer.data(), buffer.size())) > 0) {
        }
        zip_fclose(file);
        if (n < 0) {
            return false;
        }
    }
    return true;
}

std::optional<std::string> file_bytes(const std::filesystem::path& path) {
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    if (error) {
        return std::nullopt;
    }
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!file) {
        return std::nullopt;
    }
    std::string bytes(static_cast<std::size_t>(size), '\0');
    if (std::fread(bytes.data(), 1, bytes.size(), file.get()) != bytes.size()) {
        return std::nullopt;
    }
    return bytes;
}

bool file_equals(const std::filesystem::path& path, std::string_view bytes) {
    std::error_code error;
    if (std::filesystem::file_size(path, error) != bytes.size() || error) {
        return false;
    }
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!file) {
        return false;
    }
    std::string piece(1 << 20, '\0');
    for (std::size_t at = 0; at < bytes.size();) {
        const std::size_t n = std::fread(piece.data(), 1, piece.size(), file.get());
        if (n == 0 || bytes.substr(at, n) != std::string_view(piece).substr(0, n)) {
            return false;
        }
        at += n;
    }
    return true;
}

std::optional<std::string> entry_content(const std::filesystem::path& path, const std::string& name) {
    Archive archive = open_archive(path);
    if (!archive) {
        return std::nullopt;
    }
    // By index, comparing the stored bytes: a name that is not UTF-8 is never looked up as text.
    zip_file_t* file = nullptr;
    const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
    for (zip_int64_t i = 0; i < count && file == nullptr; ++i) {
        const char* stored = zip_get_name(archive.get(), static_cast<zip_uint64_t>(i), ZIP_FL_ENC_RAW);
        if (stored != nullptr && name == stored) {
            file = zip_fopen_index(archive.get(), static_cast<zip_uint64_t>(i), 0);
        }
    }
    if (file == nullptr) {
        return std::nullopt;
    }
    std::string content;
    std::string buffer(1 << 16, '\0');
    zip_int64_t n = 0;
    while ((n = zip_fread(file, buffer.data(), buffer.size())) > 0) {
        content.append(buffer, 0, static_cast<std::size_t>(n));
    }
    zip_fclose(file);
    if (n < 0) {
        return std::nullopt;
    }
    return content;
}

std::set<std::string> names_in(const std::filesystem::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

}  // namespace dovrelle::test

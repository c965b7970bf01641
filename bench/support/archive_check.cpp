#include "support/archive_check.hpp"

#include <zip.h>

#include <memory>
#include <vector>

namespace dovrelle::bench {

namespace {

struct Discard {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
struct Close {
    void operator()(zip_file_t* file) const { zip_fclose(file); }
};

}  // namespace

bool check_archive(const std::filesystem::path& package, std::string& error) {
    int code = 0;
    std::unique_ptr<zip_t, Discard> archive(zip_open(package.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code));
    if (!archive) {
        error = "libzip refuses the saved archive (error " + std::to_string(code) + ")";
        return false;
    }
    std::vector<char> buffer(1 << 20);
    const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        std::unique_ptr<zip_file_t, Close> file(
            zip_fopen_index(archive.get(), static_cast<zip_uint64_t>(i), 0));
        if (!file) {
            error = "cannot open entry " + std::to_string(i) + ": " + zip_strerror(archive.get());
            return false;
        }
        // libzip compares the CRC once the last byte has been read.
        for (zip_int64_t n; (n = zip_fread(file.get(), buffer.data(), buffer.size())) != 0;) {
            if (n < 0) {
                error = "entry " + std::to_string(i) + ": " + zip_file_strerror(file.get());
                return false;
            }
        }
    }
    return true;
}

}  // namespace dovrelle::bench

#include "support/read_floor.hpp"

#include <zip.h>

namespace dovrelle::bench {

bool read_core_part_once(const std::filesystem::path& package, std::string& content) {
    int code = 0;
    zip_t* archive = zip_open(package.c_str(), ZIP_RDONLY, &code);
    if (archive == nullptr) {
        return false;
    }
    bool ok = false;
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat(archive, "docProps/core.xml", 0, &st) == 0 && (st.valid & ZIP_STAT_SIZE) != 0) {
        if (zip_file_t* file = zip_fopen(archive, "docProps/core.xml", 0); file != nullptr) {
            content.resize(st.size);
            ok = zip_fread(file, content.data(), st.size) == static_cast<zip_int64_t>(st.size);
            zip_fclose(file);
        }
    }
    zip_discard(archive);
    return ok;
}

}  // namespace dovrelle::bench

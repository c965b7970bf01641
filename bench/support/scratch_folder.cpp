#include "support/scratch_folder.hpp"

#include <cstdlib>
#include <string>
#include <system_error>

namespace dovrelle::bench {

ScratchFolder::ScratchFolder() {
    std::error_code error;
    std::string pattern = (std::filesystem::temp_directory_path(error) / "dovrelle-bench-XXXXXX").string();
    if (error) {
        return;
    }
    if (::mkdtemp(pattern.data()) != nullptr) {
        path_ = pattern;
    }
}

ScratchFolder::~ScratchFolder() {
    if (path_.empty()) {
        return;
    }
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

}  // namespace dovrelle::bench

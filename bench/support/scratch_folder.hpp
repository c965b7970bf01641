// A private temporary folder for the generated packages, removed with everything in it.
#pragma once

#include <filesystem>

namespace dovrelle::bench {

class ScratchFolder {
public:
    // Creates a new folder under the system's temporary folder ($TMPDIR, else /tmp).
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    // Empty when the folder could not be created.
    [[nodiscard]] const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace dovrelle::bench

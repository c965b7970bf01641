#include "platform/state_folder.hpp"

#include <cstdlib>

namespace dovrelle {

std::optional<std::filesystem::path> state_folder(std::string_view app_name) {
    // XDG says a relative value is invalid and is to be ignored.
    const char* data_home = std::getenv("XDG_DATA_HOME");
    if (data_home != nullptr && data_home[0] == '/') {
        return std::filesystem::path(data_home) / app_name;
    }
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] == '/') {
        return std::filesystem::path(home) / ".local" / "share" / app_name;
    }
    return std::nullopt;
}

}  // namespace dovrelle

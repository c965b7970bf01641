#include "gui/fonts/font_source.hpp"

#include <climits>
#include <fstream>
#include <system_error>

namespace dovrelle {

std::optional<FontSource> read_first_font(const std::vector<std::filesystem::path>& candidates,
                                          std::string name) {
    for (const auto& path : candidates) {
        std::error_code ec;
        if (!std::filesystem::is_regular_file(path, ec)) {
            continue;
        }
        const std::uintmax_t size = std::filesystem::file_size(path, ec);
        if (ec || size == 0 || size > static_cast<std::uintmax_t>(INT_MAX)) {
            continue;
        }
        // istream::read turns a failing read into badbit instead of an exception.
        std::ifstream in(path, std::ios::binary);
        std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
        if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) {
            continue;
        }
        return FontSource{std::move(name), std::move(bytes), path};
    }
    return std::nullopt;
}

}  // namespace dovrelle

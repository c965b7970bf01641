#include "platform/window_geometry.hpp"

#include <charconv>
#include <string>
#include <string_view>
#include <system_error>

#include "platform/state_file.hpp"

namespace dovrelle {

namespace {

constexpr std::string_view k_section = "[Window][Dovrelle]";
// A window geometry file is a few dozen bytes; anything much larger is not one.
constexpr std::uintmax_t k_max_file_size = 4096;

// "a,b" as two integers, the whole text used.
[[nodiscard]] bool parse_pair(std::string_view text, int& a, int& b) {
    const std::size_t comma = text.find(',');
    if (comma == std::string_view::npos) {
        return false;
    }
    const std::string_view first = text.substr(0, comma);
    const std::string_view second = text.substr(comma + 1);
    const auto r1 = std::from_chars(first.data(), first.data() + first.size(), a);
    const auto r2 = std::from_chars(second.data(), second.data() + second.size(), b);
    return r1.ec == std::errc() && r1.ptr == first.data() + first.size() && r2.ec == std::errc() &&
           r2.ptr == second.data() + second.size();
}

}  // namespace

std::optional<WindowGeometry> read_window_geometry(const std::filesystem::path& file) {
    const std::optional<std::string> content = read_state_file(file, k_max_file_size);
    if (!content) {
        return std::nullopt;
    }
    WindowGeometry geometry;
    bool in_section = false;
    bool has_pos = false;
    bool has_size = false;
    for (std::string_view line : state_file_lines(*content)) {
        if (line.starts_with('[')) {
            in_section = line == k_section;
            continue;
        }
        if (!in_section) {
            continue;
        }
        if (line.starts_with("Pos=")) {
            has_pos = parse_pair(line.substr(4), geometry.x, geometry.y);
        } else if (line.starts_with("Size=")) {
            has_size = parse_pair(line.substr(5), geometry.width, geometry.height);
        }
    }
    if (!has_pos || !has_size || geometry.width <= 0 || geometry.height <= 0) {
        return std::nullopt;
    }
    return geometry;
}

bool write_window_geometry(const std::filesystem::path& file, const WindowGeometry& geometry) {
    const std::string content = std::string(k_section) + "\nPos=" + std::to_string(geometry.x) + ',' +
                                std::to_string(geometry.y) + "\nSize=" + std::to_string(geometry.width) +
                                ',' + std::to_string(geometry.height) + '\n';
    return write_state_file(file, content);
}

}  // namespace dovrelle

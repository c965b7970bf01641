#include "platform/window_geometry.hpp"

#include <charconv>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>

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
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec) || std::filesystem::file_size(file, ec) > k_max_file_size || ec) {
        return std::nullopt;
    }
    std::ifstream in(file);
    if (!in) {
        return std::nullopt;
    }
    WindowGeometry geometry;
    bool in_section = false;
    bool has_pos = false;
    bool has_size = false;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (line.starts_with('[')) {
            in_section = line == k_section;
            continue;
        }
        if (!in_section) {
            continue;
        }
        const std::string_view view(line);
        if (view.starts_with("Pos=")) {
            has_pos = parse_pair(view.substr(4), geometry.x, geometry.y);
        } else if (view.starts_with("Size=")) {
            has_size = parse_pair(view.substr(5), geometry.width, geometry.height);
        }
    }
    if (!has_pos || !has_size || geometry.width <= 0 || geometry.height <= 0) {
        return std::nullopt;
    }
    return geometry;
}

bool write_window_geometry(const std::filesystem::path& file, const WindowGeometry& geometry) {
    std::filesystem::path temporary = file;
    temporary += ".tmp";
    {
        std::ofstream out(temporary, std::ios::trunc);
        if (!out) {
            return false;
        }
        out << k_section << '\n'
            << "Pos=" << geometry.x << ',' << geometry.y << '\n'
            << "Size=" << geometry.width << ',' << geometry.height << '\n';
        out.flush();
        if (!out) {
            out.close();
            std::error_code ignored;
            std::filesystem::remove(temporary, ignored);
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temporary, file, ec);
    if (ec) {
        std::filesystem::remove(temporary, ec);
        return false;
    }
    return true;
}

}  // namespace dovrelle

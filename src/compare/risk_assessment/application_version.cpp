#include "compare/risk_assessment/application_version.hpp"

#include <fmt/format.h>

#include <limits>
#include <vector>

#include "core/text.hpp"

namespace dovrelle {

namespace {

// Every piece between separators, empty ones included.
std::vector<std::string_view> split_keeping_empty(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    for (std::size_t start = 0;;) {
        const std::size_t end = text.find(separator, start);
        if (end == std::string_view::npos) {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, end - start));
        start = end + 1;
    }
}

// An optional "+" and one or more digits, at most 4294967295.
std::optional<std::uint32_t> read_version_number(std::string_view piece) {
    if (piece.starts_with('+')) {
        piece.remove_prefix(1);
    }
    if (piece.empty()) {
        return std::nullopt;
    }
    std::uint64_t value = 0;
    for (const char c : piece) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
        if (value > std::numeric_limits<std::uint32_t>::max()) {
            return std::nullopt;
        }
    }
    return static_cast<std::uint32_t>(value);
}

}  // namespace

std::optional<ApplicationInfo> parse_application(std::string_view text) {
    const auto parts = split_keeping_empty(text, '_');
    ApplicationInfo info;
    info.name = std::string(trim_unicode_whitespace(parts[0]));
    if (parts.size() == 1) {
        return info;
    }
    const auto pieces = split_keeping_empty(parts[1], '.');
    // A version of fewer than four numbers is no version at all, and then no suffix is taken either.
    if (pieces.size() < 4) {
        return info;
    }
    const auto major = read_version_number(pieces[0]);
    const auto minor = read_version_number(pieces[1]);
    const auto build = read_version_number(pieces[2]);
    const auto revision = read_version_number(pieces[3]);
    if (!major || !minor || !build || !revision) {
        return std::nullopt;
    }
    info.major = *major;
    info.minor = *minor;
    info.build = *build;
    info.revision = *revision;
    if (parts.size() >= 3) {
        info.suffix = std::string(parts[2]);
    }
    return info;
}

ApplicationMatch application_similarity(std::string_view left, std::string_view right) {
    if (left == right) {
        return {100, fmt::format("应用程序完全一致: {}", left)};
    }
    const auto a = parse_application(left);
    if (!a) {
        return {0, "无法解析左侧应用版本"};
    }
    const auto b = parse_application(right);
    if (!b) {
        return {0, "无法解析右侧应用版本"};
    }
    if (a->name != b->name) {
        return {0, "不同的应用程序"};
    }
    if (a->major != b->major) {
        return {0, "应用版本不同"};
    }
    if (a->minor != b->minor) {
        return {10, "应用主版本相同"};
    }
    if (a->build != b->build) {
        return {40, fmt::format("应用主次版本一致: {}.{}", a->major, a->minor)};
    }
    if (a->revision != b->revision) {
        return {60, fmt::format("应用版本号高度一致: {}.{}.{}", a->major, a->minor, a->build)};
    }
    return {80, fmt::format("应用版本号完全一致: {}.{}.{}.{}", a->major, a->minor, a->build, a->revision)};
}

}  // namespace dovrelle

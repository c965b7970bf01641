// Reading application texts such as "WPS Office_12.1.0.16120" and scoring how alike two are.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace dovrelle {

// An application text split into its name, a four-part version and an optional suffix.
struct ApplicationInfo {
    std::string name;
    std::optional<std::string> suffix;
    std::uint32_t major = 0;
    std::uint32_t minor = 0;
    std::uint32_t build = 0;
    std::uint32_t revision = 0;

    bool operator==(const ApplicationInfo&) const = default;
};

// The score of a pair of application texts and the message that explains it.
struct ApplicationMatch {
    std::uint32_t score = 0;
    std::string message;

    bool operator==(const ApplicationMatch&) const = default;
};

// "name_major.minor.build.revision[_suffix]"; version 0.0.0.0 when there is none; absent when unreadable.
[[nodiscard]] std::optional<ApplicationInfo> parse_application(std::string_view text);

// 100 for equal texts, down to 0 for different applications or versions.
[[nodiscard]] ApplicationMatch application_similarity(std::string_view left, std::string_view right);

}  // namespace dovrelle

// The generator's name settings.
#pragma once

#include <string>
#include <vector>

namespace dovrelle {

// How Chinese names are drawn; a plain value that each generator copies for itself.
struct NameConfig {
    // Whole names the Chinese-name draw never returns (compared byte for byte).
    std::vector<std::string> excluded_names;
    // Probability that a Chinese given name has one character rather than two.
    double single_char_given_name_probability = 0.0;

    bool operator==(const NameConfig&) const = default;
};

// The default settings: six nickname-like names excluded, one-character given names at 0.25.
[[nodiscard]] NameConfig default_name_config();

}  // namespace dovrelle

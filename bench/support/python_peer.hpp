// The peer a user would otherwise reach for: python-docx loading a package, setting its title
// and saving it, timed inside Python so that the interpreter's start-up does not count.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace dovrelle::bench {

// The interpreter the peer runs with.
inline constexpr const char* k_peer_python = "/usr/bin/python3";

// Seconds python-docx took to load `source`, set the title and save to `target`; nothing with
// `error` set when the interpreter or python-docx is missing or the rewrite failed.
[[nodiscard]] std::optional<double> python_docx_rewrite(const std::filesystem::path& source,
                                                        const std::filesystem::path& target,
                                                        std::string& error);

}  // namespace dovrelle::bench

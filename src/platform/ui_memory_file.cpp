#include "platform/ui_memory_file.hpp"

#include <charconv>
#include <cmath>
#include <iterator>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "platform/state_file.hpp"

namespace dovrelle {

namespace {

// One block per remembered widget: its header line names the kind and the key, the next line
// holds the value.
//   [Section][🏷 Core Properties]
//   Open=0
//   [Scroll][##property_scroll]
//   Y=240
constexpr std::string_view k_section_header = "[Section][";
constexpr std::string_view k_scroll_header = "[Scroll][";
constexpr std::string_view k_open_key = "Open=";
constexpr std::string_view k_offset_key = "Y=";
// A few dozen entries take a few kilobytes; anything much larger is not this file.
constexpr std::uintmax_t k_max_file_size = 64 * 1024;

// The key of a header line "<header><key>]", or nothing when the line is not one.
[[nodiscard]] std::optional<std::string> header_key(std::string_view line, std::string_view header) {
    if (!line.starts_with(header) || !line.ends_with(']') || line.size() <= header.size() + 1) {
        return std::nullopt;
    }
    return std::string(line.substr(header.size(), line.size() - header.size() - 1));
}

[[nodiscard]] std::optional<bool> parse_open(std::string_view line) {
    if (line == "Open=1") {
        return true;
    }
    if (line == "Open=0") {
        return false;
    }
    return std::nullopt;
}

// A finite, non-negative offset, the whole text used.
[[nodiscard]] std::optional<float> parse_offset(std::string_view line) {
    if (!line.starts_with(k_offset_key)) {
        return std::nullopt;
    }
    const std::string_view text = line.substr(k_offset_key.size());
    float value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value) || value < 0.0F) {
        return std::nullopt;
    }
    return value;
}

[[nodiscard]] bool writable_key(const std::string& key) {
    return !key.empty() && key.find_first_of("\r\n") == std::string::npos;
}

}  // namespace

std::optional<UiMemory> read_ui_memory(const std::filesystem::path& file) {
    const std::optional<std::string> content = read_state_file(file, k_max_file_size);
    if (!content) {
        return std::nullopt;
    }
    UiMemory memory;
    const std::vector<std::string_view> lines = state_file_lines(*content);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].empty()) {
            continue;
        }
        // Every block is a header line and its value line; anything else is damage.
        const std::string_view value = i + 1 < lines.size() ? lines[i + 1] : std::string_view();
        if (auto key = header_key(lines[i], k_section_header)) {
            const std::optional<bool> open = parse_open(value);
            if (!open) {
                return std::nullopt;
            }
            memory.open_sections[*key] = *open;
        } else if (auto area = header_key(lines[i], k_scroll_header)) {
            const std::optional<float> offset = parse_offset(value);
            if (!offset) {
                return std::nullopt;
            }
            memory.scroll_offsets[*area] = *offset;
        } else {
            return std::nullopt;
        }
        ++i;
    }
    return memory;
}

bool write_ui_memory(const std::filesystem::path& file, const UiMemory& memory) {
    std::string content;
    for (const auto& [key, open] : memory.open_sections) {
        if (writable_key(key)) {
            content += std::string(k_section_header) + key + "]\n" + std::string(k_open_key) +
                       (open ? "1" : "0") + '\n';
        }
    }
    for (const auto& [key, offset] : memory.scroll_offsets) {
        if (!writable_key(key) || !std::isfinite(offset) || offset < 0.0F) {
            continue;
        }
        char number[32];
        const auto result = std::to_chars(std::begin(number), std::end(number), offset);
        content += std::string(k_scroll_header) + key + "]\n" + std::string(k_offset_key) +
                   std::string(number, result.ptr) + '\n';
    }
    return write_state_file(file, content);
}

}  // namespace dovrelle

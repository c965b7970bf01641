#include "platform/uri_list.hpp"

#include <glib.h>

#include <memory>
#include <string>

namespace dovrelle {

namespace {

struct GFreeDeleter {
    void operator()(gchar* text) const { g_free(text); }
};
using GText = std::unique_ptr<gchar, GFreeDeleter>;

// A host names another machine, even when that machine shares this one's folders: its path
// would name a local file only by chance.
[[nodiscard]] bool names_this_machine(const gchar* host) {
    return host == nullptr || g_ascii_strcasecmp(host, "localhost") == 0;
}

[[nodiscard]] std::filesystem::path local_path_of(std::string_view uri) {
    // GLib reads a C string: a NUL inside the entry would cut it short.
    if (uri.find('\0') != std::string_view::npos) {
        return {};
    }
    const std::string text(uri);
    gchar* host_out = nullptr;
    GText path(g_filename_from_uri(text.c_str(), &host_out, nullptr));
    const GText host(host_out);
    if (!path || !names_this_machine(host.get())) {
        return {};
    }
    return std::filesystem::path(std::string(path.get()));
}

}  // namespace

std::vector<std::filesystem::path> parse_uri_list(std::string_view list) {
    // Some sources end the list with a NUL, as if it were a C string.
    while (!list.empty() && list.back() == '\0') {
        list.remove_suffix(1);
    }
    std::vector<std::filesystem::path> entries;
    while (!list.empty() && entries.size() < k_max_list_entries) {
        const std::string_view::size_type end = list.find('\n');
        std::string_view line = list.substr(0, end);
        list = end == std::string_view::npos ? std::string_view() : list.substr(end + 1);
        // Lines end in CR LF; sources that write LF alone are read the same way.
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        if (line.empty() || line.front() == '#') {
            continue;
        }
        entries.push_back(local_path_of(line));
    }
    return entries;
}

}  // namespace dovrelle

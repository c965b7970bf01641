#include <fmt/format.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/load.hpp"
#include "parser_impl/save_steps.hpp"

namespace dovrelle {

namespace {

std::string warning_list(const std::vector<std::string>& warnings) {
    std::string list = "[";
    for (std::size_t i = 0; i < warnings.size(); ++i) {
        if (i > 0) {
            list += ", ";
        }
        list += fmt::format("{:?}", warnings[i]);
    }
    return list + "]";
}

// The file open as `fd`, reached without its name, which may meanwhile stand for another file.
std::filesystem::path by_descriptor(int fd) { return "/proc/self/fd/" + std::to_string(fd); }

}  // namespace

Result<void> verify_new_archive(const SaveContext& context) {
    auto saved = load_document(by_descriptor(context.temp_file.fd()));
    if (!saved) {
        return std::unexpected(std::move(saved.error()));
    }
    // A part the save left untouched keeps its faults: only what the save brought in fails it.
    std::vector<std::string> known;
    if (auto original = load_document(by_descriptor(context.document.file.get())); original) {
        known = std::move(original->warnings);
    }
    std::vector<std::string> added;
    for (std::string& warning : saved->warnings) {
        if (const auto it = std::find(known.begin(), known.end(), warning); it != known.end()) {
            known.erase(it);
        } else {
            added.push_back(std::move(warning));
        }
    }
    if (!added.empty()) {
        return std::unexpected(Error::plain("Modified file has errors: " + warning_list(added)));
    }
    return {};
}

}  // namespace dovrelle

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "core/load.hpp"
#include "core/save.hpp"
#include "core/text.hpp"
#include "parser_impl/backup.hpp"
#include "parser_impl/save_steps.hpp"
#include "parser_impl/saved_parts.hpp"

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

}  // namespace

Result<void> save_document(const std::filesystem::path& path, const MetadataUpdate& update,
                           const SaveOptions& options) {
    // Everything that can refuse the save does so before the first byte is written: a failed save
    // leaves the document as it was, with no backup and no temporary file beside it.
    auto context = prepare_save(path);
    if (!context) {
        return std::unexpected(Error(std::move(context.error())));
    }
    auto parts = plan_saved_parts(context->archive, update);
    if (!parts) {
        return std::unexpected(std::move(parts.error()));
    }

    if (options.create_backup) {
        const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(
                                 std::chrono::system_clock::now().time_since_epoch())
                                 .count();
        auto backup = create_backup(path, options.backup_dir, seconds);
        if (!backup) {
            return std::unexpected(Error::plain(backup.error().message()));
        }
        fmt::print("Backup created: {}\n", path_display_text(*backup));
        std::fflush(stdout);
    }

    if (auto written = write_archive(*context, *parts); !written) {
        return std::unexpected(Error(std::move(written.error())));
    }
    if (auto committed = commit_save(std::move(*context)); !committed) {
        return std::unexpected(Error(std::move(committed.error())));
    }

    if (options.verify) {
        auto reloaded = load_document(path);
        if (!reloaded) {
            return std::unexpected(std::move(reloaded.error()));
        }
        if (!reloaded->warnings.empty()) {
            return std::unexpected(
                Error::plain("Modified file has errors: " + warning_list(reloaded->warnings)));
        }
    }
    return {};
}

}  // namespace dovrelle

#include <fmt/format.h>

#include <chrono>
#include <cstdio>
#include <optional>
#include <string>
#include <utility>

#include "core/save.hpp"
#include "core/text.hpp"
#include "parser_impl/backup.hpp"
#include "parser_impl/save_steps.hpp"
#include "parser_impl/saved_parts.hpp"

namespace dovrelle {

namespace {

SaveStepHook& save_step_hook() {
    static SaveStepHook hook;
    return hook;
}

void reached(SaveStep step, const SaveContext& context) {
    if (save_step_hook()) {
        save_step_hook()(step, context);
    }
}

std::int64_t now_seconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

}  // namespace

void set_save_step_hook(SaveStepHook hook) { save_step_hook() = std::move(hook); }

Result<void> save_document(const std::filesystem::path& path, const MetadataUpdate& update,
                           const SaveOptions& options) {
    // Everything that can refuse the save does so before the first byte is written: a failed save
    // leaves the document as it was, with no backup and no temporary file beside it.
    auto context = prepare_save(path, options.loaded_file);
    if (!context) {
        return std::unexpected(Error(std::move(context.error())));
    }
    auto parts = plan_saved_parts(context->archive, update);
    if (!parts) {
        return std::unexpected(std::move(parts.error()));
    }
    reached(SaveStep::Prepared, *context);

    // A save that fails after its backup leaves the document as it was: the backup it made would
    // only be a stray copy, so it goes again.
    std::optional<MadeBackup> backup;
    const auto fail = [&backup](Error error) -> Result<void> {
        if (backup) {
            remove_backup(*backup);
        }
        return std::unexpected(std::move(error));
    };
    if (options.create_backup) {
        auto made = create_backup(context->document, options.backup_dir, now_seconds());
        if (!made) {
            return std::unexpected(Error::plain(made.error().message()));
        }
        backup = std::move(*made);
        fmt::print("Backup created: {}\n", path_display_text(backup->path));
        std::fflush(stdout);
    }
    reached(SaveStep::BackedUp, *context);

    if (auto written = write_archive(*context, *parts); !written) {
        return fail(std::move(written.error()));
    }
    reached(SaveStep::Written, *context);
    // Checked before the replace, so a new archive that fails the check never becomes the document.
    if (options.verify) {
        if (auto verified = verify_new_archive(*context); !verified) {
            return fail(std::move(verified.error()));
        }
    }
    if (auto committed = commit_save(std::move(*context)); !committed) {
        return fail(std::move(committed.error()));
    }
    return {};
}

}  // namespace dovrelle

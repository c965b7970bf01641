// The steps of a save, in order: prepare_save, write_archive, verify_new_archive, commit_save.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "core/error.hpp"
#include "core/update.hpp"
#include "parser_impl/opened_document.hpp"
#include "parser_impl/temp_file.hpp"
#include "parser_impl/zip_archive.hpp"

namespace dovrelle {

// Held from preparation to commit; dropping it closes the source and removes the temporary file.
struct SaveContext {
    std::filesystem::path target;  // the path the save was given
    OpenedDocument document;       // the file it opened (links followed) and its folder: what is replaced
    TempFile temp_file;            // in the document's folder, so the move is one rename(2)
    ZipArchive archive;            // the document, open for reading until the commit
};

// Opens the document once (Io; "the document was replaced since it was loaded" when `loaded` is
// given and the path opens another file), refuses a document its user may not replace or that is
// no regular file (Io), opens it as an archive whose entries do not overlap (Zip), makes the
// temporary file (Io).
[[nodiscard]] DocxResult<SaveContext> prepare_save(const std::filesystem::path& path,
                                                   const std::optional<LoadedFile>& loaded = std::nullopt);

// Writes every entry of the source, in order, into the temporary file, the property parts
// replaced; MissingPart when core or app is missing. Fails as plan_saved_parts does.
[[nodiscard]] Result<void> write_archive(SaveContext& context, const MetadataUpdate& update);

// Loads the new archive as the document will be loaded after the replace: its load error, or
// "Modified file has errors: " and the warnings the document itself did not give.
[[nodiscard]] Result<void> verify_new_archive(const SaveContext& context);

// Gives the new archive the document's owner, group, attributes and permission bits, closes the
// source, flushes the new archive and moves it onto the document in one step, refusing when the
// document was changed by another program meanwhile (see replace_document).
[[nodiscard]] DocxResult<void> commit_save(SaveContext context);

// A part the save needs: MissingPart (with its name) when it cannot be found or opened, Io when
// it cannot be read, is too large or is not valid UTF-8.
[[nodiscard]] DocxResult<std::string> read_required_part(const ZipArchive& archive, const std::string& name);

// The points of save_document where another program may act on the document.
enum class SaveStep { Prepared, BackedUp, Written };

// Called by save_document at each SaveStep, so tests can play that other program; none by default.
using SaveStepHook = std::function<void(SaveStep, const SaveContext&)>;
void set_save_step_hook(SaveStepHook hook);

}  // namespace dovrelle

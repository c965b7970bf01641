// The steps of a save, in order: prepare_save, write_archive, commit_save.
#pragma once

#include <filesystem>
#include <string>

#include "core/error.hpp"
#include "core/update.hpp"
#include "parser_impl/temp_file.hpp"
#include "parser_impl/zip_archive.hpp"

namespace dovrelle {

// Held from preparation to commit; dropping it closes the source and removes the temporary file.
struct SaveContext {
    std::filesystem::path target;       // the path the save was given
    std::filesystem::path destination;  // the file it names, symbolic links followed: what is replaced
    TempFile temp_file;                 // beside `destination`, so the move is one rename(2)
    ZipArchive archive;                 // the document, open for reading until the commit
};

// Refuses a document its user may not write or that is no regular file (Io), opens it as an
// archive whose entries do not overlap (Zip), makes the temporary file (Io).
[[nodiscard]] DocxResult<SaveContext> prepare_save(const std::filesystem::path& path);

// Writes every entry of the source, in order, into the temporary file, the property parts
// replaced; MissingPart when core or app is missing. Fails as plan_saved_parts does.
[[nodiscard]] Result<void> write_archive(SaveContext& context, const MetadataUpdate& update);

// Gives the new archive the document's owner, group, attributes and permission bits, closes the
// source, flushes the new archive and moves it onto the document in one step.
[[nodiscard]] DocxResult<void> commit_save(SaveContext context);

// A part the save needs: MissingPart (with its name) when it cannot be found or opened, Io when
// it cannot be read, is too large or is not valid UTF-8.
[[nodiscard]] DocxResult<std::string> read_required_part(const ZipArchive& archive, const std::string& name);

}  // namespace dovrelle

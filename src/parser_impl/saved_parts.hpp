// The new texts of the property parts, made in memory before anything of the save is written.
#pragma once

#include <optional>
#include <string>

#include "core/error.hpp"
#include "core/update.hpp"
#include "parser_impl/save_steps.hpp"
#include "parser_impl/zip_archive.hpp"

namespace dovrelle {

// What the new archive holds in place of the property parts.
struct SavedParts {
    std::string core;
    std::string app;
    // Nothing: the custom entry, if there is one, is copied as it stands.
    std::optional<std::string> custom;
};

// Reads the property parts of the source and makes their new texts, and opens every entry once so
// that one the copy cannot read fails here. Fails with MissingPart or Io for core or app, with Xml
// naming the part when an edited part cannot be read in full, with Io for an unreadable custom part
// that has edits, with Zip for an entry that cannot be opened, and, naming the property, when a
// custom edit cannot land as asked or the package has no custom part for it.
[[nodiscard]] Result<SavedParts> plan_saved_parts(const ZipArchive& source, const MetadataUpdate& update);

// Writes every entry of the source, in order, into the temporary file, the property parts replaced.
[[nodiscard]] DocxResult<void> write_archive(SaveContext& context, const SavedParts& parts);

}  // namespace dovrelle

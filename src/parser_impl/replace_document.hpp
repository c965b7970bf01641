// The last step of a save: the new archive takes the document's name, only while that name still
// holds the file the save opened.
#pragma once

#include "core/error.hpp"
#include "parser_impl/opened_document.hpp"
#include "parser_impl/temp_file.hpp"

namespace dovrelle {

// Moves the temporary file onto the document's entry in its folder. changed_during_save() when the
// entry no longer names the opened file as it was opened (the other version stays, the temporary
// file is removed with `temp`); TempFile "failed to persist temporary file: " and the system's
// text when the move itself fails.
[[nodiscard]] DocxResult<void> replace_document(TempFile& temp, const OpenedDocument& document);

}  // namespace dovrelle

// Whether a save may put a new file in place of the document, known before anything is written.
#pragma once

#include "core/error.hpp"
#include "parser_impl/opened_document.hpp"

namespace dovrelle {

// Nothing when this process may replace the document: Io "Permission denied" for a file its user
// may not write (the rename alone needs only a writable folder), Io "Operation not permitted" in a
// sticky folder (1777) for another user's file in another user's folder, which the rename would
// refuse only after the backup and the new archive were written.
[[nodiscard]] DocxResult<void> check_may_replace(const OpenedDocument& document);

}  // namespace dovrelle

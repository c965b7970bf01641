// Field-by-field comparison of two loaded documents.
#pragma once

#include "compare/model/comparison_records.hpp"
#include "core/document.hpp"

namespace dovrelle {

// The core, app and custom rows of the two documents with their per-status counts; cannot fail.
[[nodiscard]] ComparisonResult compare_documents(const DocumentMetadata& left, const DocumentMetadata& right);

}  // namespace dovrelle

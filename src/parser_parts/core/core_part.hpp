// Reads docProps/core.xml into the record.
#pragma once

#include <string_view>

#include "core/document.hpp"
#include "core/error.hpp"

namespace dovrelle {

// Fills doc.core from the part text; fields met before a reader failure stay set.
[[nodiscard]] DocxResult<void> parse_core_xml(std::string_view xml, DocumentMetadata& doc);

}  // namespace dovrelle

// Reads docProps/custom.xml into the record.
#pragma once

#include <string_view>

#include "core/document.hpp"
#include "core/error.hpp"

namespace dovrelle {

// Never fails: problems become warnings of the record.
void parse_custom_xml(std::string_view xml, DocumentMetadata& doc);

// Fails with Xml when the reader fails; properties stored before the failure stay.
[[nodiscard]] DocxResult<void> parse_custom_xml_strict(std::string_view xml, DocumentMetadata& doc);

}  // namespace dovrelle

// Minimal valid .docx packages built in code, with the property part texts a test chooses.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "support/zip_builder.hpp"

namespace dovrelle::test {

// What goes into a test package; an absent part is left out of the archive.
struct DocxParts {
    std::optional<std::string> core;
    std::optional<std::string> app;
    std::optional<std::string> custom;
    ZipMethod method = ZipMethod::Deflate;  // used for every entry
};

// A builder holding [Content_Types].xml, _rels/.rels, word/document.xml and the given parts
// (core, app, custom in that order), so a test can append further entries before building.
[[nodiscard]] ZipBuilder docx_package(const DocxParts& parts);

// A complete core.xml whose cp:coreProperties holds `elements` (with the usual namespaces).
[[nodiscard]] std::string core_xml(std::string_view elements);
// A complete app.xml whose Properties holds `elements`.
[[nodiscard]] std::string app_xml(std::string_view elements);
// A complete custom.xml whose Properties holds `properties`.
[[nodiscard]] std::string custom_xml(std::string_view properties);
// One custom property element: <property fmtid=... pid=... name=...><vt:TYPE>VALUE</vt:TYPE></property>.
[[nodiscard]] std::string custom_property(int pid, std::string_view name, std::string_view vt_type,
                                          std::string_view value);

}  // namespace dovrelle::test

// Reading the three property parts out of a package on load.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "core/document.hpp"
#include "core/error.hpp"
#include "parser_impl/zip_archive.hpp"
#include "parser_writer/custom/custom_layout.hpp"

namespace dovrelle {

// A property part larger than this counts as unreadable, so a decompression bomb cannot exhaust
// memory; real property parts are a few kilobytes. Parsing and normalising hold up to three copies
// of a part's largest text at once, so the ceiling is kept well below a third of the 100 MiB a
// load may use.
inline constexpr std::uint64_t k_max_part_size = std::uint64_t{16} * 1024 * 1024;

inline constexpr const char* k_core_part = "docProps/core.xml";
inline constexpr const char* k_app_part = "docProps/app.xml";
inline constexpr const char* k_custom_part = k_custom_part_path.data();

// The entry's text; nothing when there is no entry of exactly that name; Zip when locating fails
// otherwise; Io when the content cannot be read, is over k_max_part_size or is not valid UTF-8.
[[nodiscard]] DocxResult<std::optional<std::string>> read_optional_part(const ZipArchive& archive,
                                                                        const std::string& name);

// Reads and parses core, app and custom into `doc`, reopening `source` for each part; a part
// that cannot be read is skipped, a parse failure becomes a warning. Never fails.
void parse_all_parts(const std::filesystem::path& source, DocumentMetadata& doc);

}  // namespace dovrelle

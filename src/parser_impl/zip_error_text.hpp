// Texts of libzip's errors, for the Zip variant of DocxError.
#pragma once

#include <zip.h>

#include <string>

namespace dovrelle {

// The text of a libzip error record ("Not a zip archive", "Read error: Is a directory", ...).
[[nodiscard]] std::string zip_error_text(zip_error_t* error);

// The text of a libzip error code as zip_open and zip_fdopen report it.
[[nodiscard]] std::string zip_error_code_text(int code);

// The last error of an archive.
[[nodiscard]] std::string zip_archive_error_text(zip_t* archive);

}  // namespace dovrelle

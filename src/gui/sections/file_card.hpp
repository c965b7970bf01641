// The file card at the top of the property view: icon, file name and format badge.
#pragma once

#include <string>
#include <string_view>

#include "core/document.hpp"

namespace dovrelle {

// The name the card shows: the path's final name, or the whole text when the path ends in none.
[[nodiscard]] std::string card_file_name(std::string_view file_path);
// The card row: "📄", the file name and the "DOCX" badge.
void render_file_card(const DocumentMetadata& document);
// The small blue frame holding "DOCX".
void render_format_badge();

}  // namespace dovrelle

// The fixed bands around the document: header, toolbar, error banner and status bar.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "gui/app/editor_app.hpp"
#include "gui/platform.hpp"

namespace dovrelle {

// The program's version shown in the header.
inline constexpr std::string_view k_version = "0.4.3";

// Logo, title, maker and the version label that opens the About dialog.
void render_header(std::optional<TextureHandle>& logo_texture, bool& show_about, Platform& platform);
// The file buttons, the comparison-mode button and the status indicator.
void render_toolbar(EditorApp& app, Platform& platform);
// The row inside the red banner frame: the warning sign and the error text.
void render_error_banner(std::string_view error_text);
// The red banner frame with its row, preceded by a space of 16, as the content area shows it.
void render_error_banner_frame(std::string_view error_text);
// The body of the bottom panel: status text, change badge, backup note and file size.
void render_status_bar(const EditorApp& app);
// A file size as the status bar shows it: "1023 B", "1.0 KB", "1.0 MB".
[[nodiscard]] std::string format_file_size(std::uintmax_t bytes);

}  // namespace dovrelle

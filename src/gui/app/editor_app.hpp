// The application record: all state of the window, and the per-frame update that draws it.
#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "compare/model/compare_state.hpp"
#include "core/document.hpp"
#include "core/update.hpp"
#include "gui/drag_drop/drag_drop_state.hpp"
#include "gui/platform.hpp"

namespace dovrelle {

// Field key text → text; the edit buffers and the modified fields.
using FieldTextMap = std::unordered_map<std::string, std::string>;

// The one application record; its update draws one frame.
class EditorApp {
public:
    // The initial record: status "Ready", advertisement clock started at now_seconds.
    explicit EditorApp(double now_seconds);

    // Runs every step of one frame, in the fixed order; call between ImGui::NewFrame and Render.
    void update(Platform& platform);

    // Present exactly in comparison mode.
    std::unique_ptr<CompareState> compare_state;
    // Path of the document open in the editor.
    std::optional<std::filesystem::path> current_file;
    // The file current_file opened when it was loaded; a save refuses once the path opens another.
    std::optional<LoadedFile> current_file_id;
    // The document open in the editor, as loaded.
    std::optional<DocumentMetadata> document;
    // Status line of the bottom panel.
    std::string status_message = "Ready";
    // Text of the red error banner.
    std::optional<std::string> error_message;
    // Current text of every editable field, by field key.
    FieldTextMap edit_buffers;
    // Text before editing of every edited field, by field key; its size is the unsaved-change count.
    FieldTextMap modified_fields;
    // Number of modified fields when a save was confirmed; shown by the completion dialog.
    std::size_t saved_field_count = 0;
    // Files dragged over the window.
    DragDropState drag_drop;
    // First advertisement picture, created at its first display.
    std::optional<TextureHandle> ad_primary_texture;
    // Second advertisement picture, created at its first display.
    std::optional<TextureHandle> ad_secondary_texture;
    // Which advertisement picture is shown: 0 or 1.
    unsigned current_ad = 0;
    // Monotonic clock reading (seconds) of the last advertisement switch.
    double ad_switched_at = 0.0;
    // Header logo, made from the application icon.
    std::optional<TextureHandle> logo_texture;
    // Open the native file dialog in the next update.
    bool open_file_requested = false;
    // The save confirmation dialog is open.
    bool show_confirm_save = false;
    // The save completion dialog is open.
    bool show_save_complete = false;
    // The clear-all confirmation dialog is open.
    bool show_confirm_clear = false;
    // The random-fill dialog is open.
    bool show_random_fill = false;
    // The unsaved-changes dialog is open.
    bool show_unsaved_warning = false;
    // The file "修改meta值", a drop or the open dialog asked for while edits were unsaved; it loads
    // when the unsaved-changes dialog is confirmed, and waits no longer once the dialog closes.
    std::optional<std::filesystem::path> pending_edit_file;
    // Closing the window was asked for while edits were unsaved; it closes when the
    // unsaved-changes dialog is confirmed, and waits no longer once the dialog closes.
    bool pending_close = false;
    // The shell closes the window after this frame.
    bool close_window = false;
    // The About dialog is open.
    bool show_about = false;
};

// Appends an owned copy of a path chosen in the open dialog to the frame's pending list.
void collect_picked_path(std::vector<std::filesystem::path>& pending_paths,
                         const std::filesystem::path& path);
// Appends an owned copy of a dropped path to the frame's pending list.
void collect_dropped_path(std::vector<std::filesystem::path>& pending_paths,
                          const std::filesystem::path& path);

// Compares the two sides once when a comparison is due and both hold a document.
void run_pending_comparison(EditorApp& app);

// The body of the central panel: the comparison page or the editor, then the drop overlay.
void render_central_panel(EditorApp& app, Platform& platform);

// A request to close the window: granted at once without unsaved edits, else asked about first.
void handle_close_request(EditorApp& app, const Platform& platform);

// The dialogs in their fixed order, each confirmed road run at once.
void show_dialogs(EditorApp& app, Platform& platform);

}  // namespace dovrelle

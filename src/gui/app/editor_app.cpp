// [SECTION] Helpers: loading the pending paths, the two panel windows, the band frame
// [SECTION] Construction
// [SECTION] Frame update: the fixed order of the steps
// [SECTION] Comparison step
// [SECTION] Panels
// [SECTION] Closing and the dialog sequence
#include "gui/app/editor_app.hpp"

#include <algorithm>
#include <string>

#include "compare/comparer.hpp"
#include "compare/risk_assessment.hpp"
#include "gui/app/compare_mode.hpp"
#include "gui/app/document_glyphs.hpp"
#include "gui/dialogs/dialogs.hpp"
#include "gui/drag_drop/drag_drop.hpp"
#include "gui/file_ops/load_file.hpp"
#include "gui/header/header.hpp"
#include "gui/header/status_bar.hpp"
#include "gui/pages/compare/compare_page.hpp"
#include "gui/roads/roads.hpp"
#include "gui/sections/editor_content.hpp"
#include "gui/theme/visuals.hpp"
#include "gui/widgets/frame.hpp"

namespace dovrelle {

// [SECTION] Helpers: loading the pending paths, the two panel windows, the band frame

namespace {

inline constexpr float k_ad_period_seconds = 30.0F;
inline constexpr const char* k_central_panel_id = "##central_panel";
inline constexpr const char* k_bottom_panel_id = "##bottom_status_panel";

// Loads one path into the editor or the comparison's active side; returns whether it loaded.
bool load_one(EditorApp& app, const std::filesystem::path& path) {
    // A comparison side shows its own error; the banner is the editor's, for the editor's loads.
    const bool into_editor = !app.compare_state;
    Result<void> result = load_path(app, path);
    if (!result) {
        if (into_editor) {
            app.error_message = "加载失败: " + result.error().text();
        }
        return false;
    }
    request_loaded_glyphs(app);
    return true;
}

// Loads the frame's pending paths one by one; returns whether the last one loaded. A load into
// an editor that holds unsaved edits waits for the unsaved-changes dialog instead: typed text is
// not thrown away without a question.
bool load_pending(EditorApp& app, const std::vector<std::filesystem::path>& pending_paths) {
    bool loaded = false;
    for (const auto& path : pending_paths) {
        if (!app.compare_state && !app.modified_fields.empty()) {
            ask_before_leaving_edits(app, path);
            loaded = false;
            continue;
        }
        loaded = load_one(app, path);
    }
    return loaded;
}

// The panels are windows without decoration. The central one never comes to the front, so the
// status bar and the dialogs stay above it. (ImGui puts such a window at the back when it is
// created; the status bar must not have the flag, or it would go behind the central panel.)
constexpr ImGuiWindowFlags k_panel_flags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove |
                                           ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoNavFocus;

void draw_central_panel(EditorApp& app, Platform& platform) {
    const ImGuiViewport* viewport = ImGui::GetMainViewport();
    // The panel ends where the status bar begins: drawn over the panel's bottom strip, the bar
    // would hide the end of the columns and the error banner, so a failed save could not be read.
    // Its height comes from its layout rather than from the last frame, so the first frame of a
    // taller bar (its badge, a status line of several lines) already leaves it room.
    const float height = std::max(viewport->WorkSize.y - status_bar_height(app), 0.0F);
    ImGui::SetNextWindowPos(viewport->WorkPos);
    ImGui::SetNextWindowSize(ImVec2(viewport->WorkSize.x, height));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowRounding, 0.0F);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0.0F);
    ImGui::PushStyleColor(ImGuiCol_WindowBg, to_vec4(palette::k_window_fill));
    ImGui::Begin(k_central_panel_id, nullptr,
                 k_panel_flags | ImGuiWindowFlags_NoScrollWithMouse | ImGuiWindowFlags_NoBringToFrontOnFocus);
    ImGui::PopStyleColor();
    ImGui::PopStyleVar(3);
    render_central_panel(app, platform);
    ImGui::End();
}

void draw_bottom_panel(EditorApp& app) {
    const ImGuiViewport* viewport = ImGui::GetMainViewport();
    const ImVec2 bottom_left(viewport->WorkPos.x, viewport->WorkPos.y + viewport->WorkSize.y);
    ImGui::SetNextWindowPos(bottom_left, ImGuiCond_Always, ImVec2(0.0F, 1.0F));
    ImGui::SetNextWindowSizeConstraints(ImVec2(viewport->WorkSize.x, 20.0F),
                                        ImVec2(viewport->WorkSize.x, FLT_MAX));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowRounding, 0.0F);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0.0F);
    ImGui::PushStyleColor(ImGuiCol_WindowBg, to_vec4(palette::k_panel_fill));
    ImGui::Begin(k_bottom_panel_id, nullptr,
                 k_panel_flags | ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoFocusOnAppearing);
    ImGui::PopStyleColor();
    ImGui::PopStyleVar(3);
    render_status_bar(app);
    ImGui::End();
}

// A band of the editor: a full-width frame with the panel fill.
FrameStyle band_style() {
    FrameStyle style;
    style.margins = symmetric_margins(24, 16);
    style.fill = palette::k_panel_fill;
    style.min_width = ImGui::GetContentRegionAvail().x - 48.0F;
    return style;
}

}  // namespace

// [SECTION] Construction

EditorApp::EditorApp(double now_seconds) : ad_switched_at(now_seconds) {}

// [SECTION] Frame update: the fixed order of the steps

void collect_picked_path(std::vector<std::filesystem::path>& pending_paths,
                         const std::filesystem::path& path) {
    pending_paths.push_back(path);
}

void collect_dropped_path(std::vector<std::filesystem::path>& pending_paths,
                          const std::filesystem::path& path) {
    pending_paths.push_back(path);
}

void EditorApp::update(Platform& platform) {
    // 1. Advertisement rotation; the repaint request wakes an idle window at the next switch.
    const double now = platform.now_seconds();
    const auto elapsed = static_cast<float>(now - ad_switched_at);
    if (elapsed >= k_ad_period_seconds) {
        current_ad = current_ad == 0 ? 1 : 0;
        ad_switched_at = now;
        platform.request_repaint_after(0.0);
    } else {
        platform.request_repaint_after(static_cast<double>(k_ad_period_seconds - elapsed));
    }

    // 2. Open step: the dialog only queues; the load reports for itself.
    {
        std::vector<std::filesystem::path> pending_paths;
        open_file_dialog(open_file_requested, platform, [&pending_paths](const std::filesystem::path& path) {
            collect_picked_path(pending_paths, path);
        });
        load_pending(*this, pending_paths);
    }

    // 3. Visuals.
    apply_visuals();

    // 4. Drop step.
    {
        std::vector<std::filesystem::path> pending_paths;
        StatusMessages messages =
            handle_drag_and_drop(platform.hovered_files(), platform.dropped_files(), drag_drop,
                                 [&pending_paths](const std::filesystem::path& path) {
                                     collect_dropped_path(pending_paths, path);
                                 });
        const bool loaded = load_pending(*this, pending_paths);
        if (!pending_paths.empty() && loaded && messages.status_text) {
            status_message = std::move(*messages.status_text);
        }
        if (messages.error_text) {
            // The banner is drawn only in the editor: on the comparison page the refusal goes to
            // the status line, rather than waiting unseen above the editor's document.
            if (compare_state) {
                status_message = std::move(*messages.error_text);
            } else {
                error_message = std::move(*messages.error_text);
            }
        }
    }

    // 5. Comparison step, after the loads, so a completed pair is compared before it is drawn.
    run_pending_comparison(*this);

    // 6. and 7. The central panel takes the window above the status bar, which spans the bottom.
    draw_central_panel(*this, platform);
    draw_bottom_panel(*this);

    // 8. Closing, asked before the dialogs are drawn, so its question shows in this frame.
    handle_close_request(*this, platform);

    // 9. Dialogs.
    show_dialogs(*this, platform);
}

// [SECTION] Comparison step

void run_pending_comparison(EditorApp& app) {
    if (!app.compare_state) {
        return;
    }
    CompareState& state = *app.compare_state;
    if (!state.needs_compare || !state.left.metadata || !state.right.metadata) {
        return;
    }
    ComparisonResult result = compare_documents(*state.left.metadata, *state.right.metadata);
    RiskAssessment risk = assess_risk(result);
    state.result = std::move(result);
    state.risk = std::move(risk);
    state.needs_compare = false;
}

// [SECTION] Panels

void render_central_panel(EditorApp& app, Platform& platform) {
    if (app.compare_state) {
        // The page draws from a copy; its widgets write into the live state.
        const CompareState snapshot = clone_compare_state(*app.compare_state);
        FrameStyle style;
        style.margins = uniform_margins(20);
        FrameScope frame(style);
        compare_page(app, snapshot, platform);
    } else {
        {
            FrameScope header(band_style());
            render_header(app.logo_texture, app.show_about, platform);
        }
        ImGui::Separator();
        {
            FrameScope toolbar(band_style());
            render_toolbar(app, platform);
        }
        ImGui::Separator();
        {
            FrameStyle content;
            content.margins = symmetric_margins(24, 0);
            FrameScope frame(content);
            render_editor_content(app, platform);
        }
    }
    render_drop_overlay(app.drag_drop);
}

// [SECTION] Closing and the dialog sequence

void handle_close_request(EditorApp& app, const Platform& platform) {
    if (!platform.close_requested()) {
        return;
    }
    if (app.modified_fields.empty()) {
        app.close_window = true;
        return;
    }
    // Closing loses the edits as a load would: the dialog now asks about closing.
    app.pending_edit_file.reset();
    app.pending_close = true;
    app.show_unsaved_warning = true;
}

void show_dialogs(EditorApp& app, Platform& platform) {
    if (app.show_confirm_save &&
        confirm_modification_dialog(app.show_confirm_save, app.modified_fields, app.edit_buffers,
                                    app.saved_field_count) &&
        app.current_file) {
        save_modified_fields(app);
    }
    if (app.show_save_complete) {
        modification_complete_dialog(app.show_save_complete, app.saved_field_count, app.current_file);
    }
    if (app.show_about) {
        about_dialog(app.show_about, platform);
    }
    if (app.show_confirm_clear && confirm_clear_dialog(app.show_confirm_clear) && app.document) {
        clear_all_values(app);
    }
    if (app.show_random_fill && random_fill_dialog(app.show_random_fill) && app.document) {
        apply_random_fill(app);
    }
    if (app.show_unsaved_warning && unsaved_changes_dialog(app.show_unsaved_warning, app.modified_fields)) {
        if (app.pending_close) {
            app.close_window = true;
        } else if (app.pending_edit_file) {
            const std::filesystem::path path = *app.pending_edit_file;
            app.pending_edit_file.reset();
            // From the comparison page the file is one of its sides; in the editor, a drop or an open.
            if (app.compare_state) {
                open_in_editor(app, path);
            } else {
                load_one(app, path);
            }
        } else {
            enter_compare_mode(app);
        }
    }
    // "返回" keeps the window, the comparison and the edits: the file and the close wait no longer.
    if (!app.show_unsaved_warning) {
        app.pending_edit_file.reset();
        app.pending_close = false;
    }
}

}  // namespace dovrelle

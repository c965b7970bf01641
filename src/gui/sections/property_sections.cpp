#include "gui/sections/property_sections.hpp"

#include <imgui.h>

#include <iterator>
#include <span>
#include <string>
#include <string_view>

#include "gui/edits/field_values.hpp"
#include "gui/sections/property_rows.hpp"
#include "gui/sections/row_labels.hpp"
#include "gui/ui_memory.hpp"
#include "gui/widgets/frame.hpp"
#include "gui/widgets/frame_record.hpp"
#include "gui/widgets/palette.hpp"
#include "gui/widgets/text.hpp"
#include "gui/widgets/ui_services.hpp"

namespace dovrelle {

namespace {

constexpr float k_section_margin_x = 20.0F;
constexpr float k_header_size = 15.0F;

void render_fixed_rows(std::span<const PropertyRow> rows, const DocumentMetadata& document, EditorApp& app) {
    for (const PropertyRow& row : rows) {
        if (current_field_value(document, row.key)) {
            editable_row(app, row.label, std::string(row.key), document);
        }
    }
}

[[nodiscard]] bool any_present(std::span<const PropertyRow> rows, const DocumentMetadata& document) {
    for (const PropertyRow& row : rows) {
        if (current_field_value(document, row.key)) {
            return true;
        }
    }
    return false;
}

using RowsFunction = void (*)(const DocumentMetadata&, EditorApp&);

[[nodiscard]] UiMemory* ui_memory() {
    UiServices* services = ui_services();
    return services != nullptr ? services->memory : nullptr;
}

// The section pattern: frame, collapsing header, indented body with a gap and the grid.
void render_section(std::string_view header, const char* grid_id, RowsFunction rows,
                    const DocumentMetadata& document, EditorApp& app) {
    FrameStyle style;
    style.margins = symmetric_margins(k_section_margin_x, 12);
    style.fill = palette::k_panel_fill;
    style.stroke_width = 1;
    style.stroke = palette::k_outline;
    style.rounding = 8;
    // Sections span the column; the cursor is already past the left margin inside the frame.
    style.min_width = ImGui::GetContentRegionAvail().x - 2.0F * k_section_margin_x;
    FrameScope frame(style);

    // The id comes from the whole header text, so the open state outlives the shown label.
    const std::string shown = displayable_text(header);
    const std::string key(header);
    const std::string id = shown + "###" + key;
    UiMemory* memory = ui_memory();
    if (memory != nullptr) {
        if (auto it = memory->open_sections.find(key); it != memory->open_sections.end()) {
            // Only where the toolkit holds no state of its own yet: from then on clicks decide.
            ImGui::SetNextItemOpen(it->second, ImGuiCond_Once);
        }
    }
    push_font_size(k_header_size);
    ImGui::PushStyleColor(ImGuiCol_Text, to_vec4(palette::k_white));
    const bool open =
        ImGui::TreeNodeEx(id.c_str(), ImGuiTreeNodeFlags_DefaultOpen | ImGuiTreeNodeFlags_NoTreePushOnOpen);
    ImGui::PopStyleColor();
    pop_font_size();
    record_item(header);
    record_text(header, k_header_size, palette::k_white);
    if (memory != nullptr) {
        memory->open_sections[key] = open;
    }
    if (!open) {
        return;
    }
    ImGui::Indent();
    ImGui::Dummy(ImVec2(0, 8));
    // The grid stops at the frame's right margin, which the window's own edge lies beyond.
    const float grid_width = ImGui::GetContentRegionAvail().x - k_section_margin_x;
    if (begin_property_grid(grid_id, grid_width)) {
        rows(document, app);
        end_property_grid();
    }
    ImGui::Unindent();
}

}  // namespace

void keep_scroll_position(std::string_view area_id) {
    UiMemory* memory = ui_memory();
    if (memory == nullptr) {
        return;
    }
    const std::string key(area_id);
    // Whether this run has put the area back where it stood, in the area's own storage.
    ImGuiStorage* storage = ImGui::GetStateStorage();
    const ImGuiID restored = ImGui::GetID("##scroll_restored");
    if (!storage->GetBool(restored)) {
        storage->SetBool(restored, true);
        auto it = memory->scroll_offsets.find(key);
        if (it != memory->scroll_offsets.end() && it->second > 0.0F) {
            // Taken up when the next frame begins the area, against the content laid out now,
            // so an offset past a shorter content stops at its end.
            ImGui::SetScrollY(it->second);
            return;
        }
    }
    memory->scroll_offsets[key] = ImGui::GetScrollY();
}

bool has_core_section(const DocumentMetadata& document) {
    return any_present(core_property_rows(), document);
}

bool has_app_section(const DocumentMetadata& document) {
    return any_present(app_property_rows(), document) || document.app.doc_security.has_value();
}

bool has_custom_section(const DocumentMetadata& document) { return !document.custom.empty(); }

void render_core_section(const DocumentMetadata& document, EditorApp& app) {
    render_section("🏷 Core Properties", "##core_grid", render_core_rows, document, app);
}

void render_app_section(const DocumentMetadata& document, EditorApp& app) {
    render_section("⚙ Application Properties", "##app_grid", render_app_rows, document, app);
}

void render_custom_section(const DocumentMetadata& document, EditorApp& app) {
    render_section("🔧 Custom Properties", "##custom_grid", render_custom_rows, document, app);
}

void render_core_rows(const DocumentMetadata& document, EditorApp& app) {
    render_fixed_rows(core_property_rows(), document, app);
}

void render_app_rows(const DocumentMetadata& document, EditorApp& app) {
    render_fixed_rows(app_property_rows(), document, app);
    if (document.app.doc_security) {
        readonly_row("Security", std::to_string(*document.app.doc_security));
    }
}

void render_custom_rows(const DocumentMetadata& document, EditorApp& app) {
    // Thousands of properties would cost every frame: only the rows in view are laid out, the
    // others are stood in for by their height.
    ImGuiListClipper clipper;
    clipper.Begin(static_cast<int>(document.custom.size()));
    while (clipper.Step()) {
        auto it = std::next(document.custom.begin(), clipper.DisplayStart);
        for (int i = clipper.DisplayStart; i < clipper.DisplayEnd; ++i, ++it) {
            const std::string& name = it->first;
            editable_row(app, name, std::string(k_custom_key_prefix) + name, document);
        }
    }
}

}  // namespace dovrelle

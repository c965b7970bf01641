#include "gui/sections/property_rows.hpp"

#include <imgui.h>

#include "gui/edits/datetime_text.hpp"
#include "gui/edits/field_values.hpp"
#include "gui/edits/value_editor.hpp"
#include "gui/widgets/frame_record.hpp"
#include "gui/widgets/palette.hpp"
#include "gui/widgets/text.hpp"

namespace dovrelle {

namespace {

constexpr float k_label_size = 13.0F;
constexpr float k_marker_size = 10.0F;
constexpr const char* k_marker = "●";
constexpr const char* k_marker_hover_text = "已修改";

// Labels sit level with the middle of the value editor beside them.
void centre_on_editor(float text_height) {
    const float offset = (k_value_editor_height - text_height) * 0.5F;
    if (offset > 0) {
        ImGui::SetCursorPosY(ImGui::GetCursorPosY() + offset);
    }
}

}  // namespace

bool begin_property_grid(const char* id, float width) {
    // Cell padding 4 on each side leaves 8 between neighbouring cells, across and down.
    ImGui::PushStyleVar(ImGuiStyleVar_CellPadding, ImVec2(4.0F, 4.0F));
    const bool open = ImGui::BeginTable(id, 2, ImGuiTableFlags_None, ImVec2(width, 0.0F));
    ImGui::PopStyleVar();
    if (open) {
        ImGui::TableSetupColumn("label", ImGuiTableColumnFlags_WidthFixed);
        ImGui::TableSetupColumn("value", ImGuiTableColumnFlags_WidthStretch);
    }
    return open;
}

void end_property_grid() { ImGui::EndTable(); }

void field_label(std::string_view label, bool is_modified) {
    ImGui::BeginGroup();
    centre_on_editor(text_size(label, k_label_size).y);
    // A custom property's label is its name, a text of the document.
    document_text(label, k_label_size, palette::k_secondary_text);
    if (is_modified) {
        ImGui::SameLine(0, 4);
        text(k_marker, k_marker_size, palette::k_orange);
        record_item(k_marker);
        if (ImGui::IsItemHovered()) {
            ImGui::BeginTooltip();
            text(k_marker_hover_text, k_label_size, palette::k_white);
            ImGui::EndTooltip();
        }
    }
    ImGui::EndGroup();
}

void editable_row(EditorApp& app, std::string_view label, const std::string& key,
                  const DocumentMetadata& document) {
    ImGui::TableNextRow();
    const bool is_modified = app.modified_fields.contains(key);
    ImGui::TableNextColumn();
    // A custom property may be named like another row, or not at all: the key keeps the ids apart.
    ImGui::PushID(key.c_str(), key.c_str() + key.size());
    field_label(label, is_modified);
    ImGui::PopID();

    const auto entry = app.edit_buffers.find(key);
    const std::string current_text = entry != app.edit_buffers.end() ? entry->second : std::string();
    const std::optional<std::string> loaded_value = current_field_value(document, key);
    const bool is_date =
        looks_like_datetime(current_text) || (loaded_value && looks_like_datetime(*loaded_value));

    ImGui::TableNextColumn();
    value_editor(is_date, loaded_value, current_text, app.edit_buffers, app.modified_fields, key);
}

void readonly_row(std::string_view label, const std::optional<std::string>& value) {
    ImGui::TableNextRow();
    ImGui::TableNextColumn();
    text(label, k_label_size, palette::k_secondary_text);
    ImGui::TableNextColumn();
    text(value ? *value : std::string(), k_label_size, palette::k_muted_text);
}

}  // namespace dovrelle

#include "gui/edits/value_editor.hpp"

#include <imgui.h>

#include <algorithm>
#include <chrono>

#include "gui/edits/datetime_text.hpp"
#include "gui/edits/field_values.hpp"
#include "gui/fonts/font_set.hpp"
#include "gui/widgets/button.hpp"
#include "gui/widgets/frame_record.hpp"
#include "gui/widgets/palette.hpp"
#include "gui/widgets/text.hpp"
#include "gui/widgets/text_field.hpp"
#include "gui/widgets/ui_services.hpp"

namespace dovrelle {

namespace {

constexpr float k_now_gap = 8.0F;
constexpr float k_outline_rounding = 6.0F;
constexpr Rgb k_edit_fill{10, 10, 10};

[[nodiscard]] bool now_button() {
    ButtonStyle style;
    style.fill = palette::k_accent_blue;
    style.min_size = ImVec2(44.0F, 24.0F);
    style.text_size = 12.0F;
    style.rounding = 4.0F;
    return filled_button("now", style);
}

}  // namespace

void value_editor(bool is_date, const std::optional<std::string>& loaded_value,
                  const std::string& current_text, FieldTextMap& edit_buffers, FieldTextMap& modified_fields,
                  const std::string& key) {
    // Every row has the same ids; the key keeps them apart.
    ImGui::PushID(key.c_str(), key.c_str() + key.size());
    if (is_date) {
        if (now_button()) {
            const std::string& template_text = loaded_value ? *loaded_value : current_text;
            const UtcTime now =
                std::chrono::time_point_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now());
            record_field_edit(edit_buffers, modified_fields, key, datetime_now_text(template_text, now),
                              loaded_value);
        }
        ImGui::SameLine(0.0F, k_now_gap);
    }

    // The click above has already replaced the text, so the new time shows in this frame.
    std::string& text = edit_buffers.try_emplace(key, current_text).first->second;

    push_font_size(k_body_text_size);
    const float font_size = ImGui::GetFontSize();
    // Margins 8 and 4 as a minimum; the vertical one grows so the box is exactly the row height.
    const float padding_y = std::max(4.0F, (k_value_editor_height - font_size) * 0.5F);
    ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, ImVec2(8.0F, padding_y));
    // Text edits keep the dark theme's darkest background, so they stand out on the section panels.
    ImGui::PushStyleColor(ImGuiCol_FrameBg, to_vec4(k_edit_fill));
    ImGui::SetNextItemWidth(-FLT_MIN);
    const bool changed = text_field("##value", text);
    ImGui::PopStyleColor();
    ImGui::PopStyleVar();
    pop_font_size();
    // The value's characters, typed or pasted ones too, are baked for the next frame within the
    // document budget.
    request_document_glyphs(text, k_body_text_size);
    record_item(key);
    if (changed) {
        record_field_edit(edit_buffers, modified_fields, key, text, loaded_value);
    }
    if (ImGui::IsItemHovered()) {
        ImGui::GetWindowDrawList()->AddRect(ImGui::GetItemRectMin(), ImGui::GetItemRectMax(),
                                            to_u32(palette::k_hover_blue), k_outline_rounding, 0, 1.0F);
    }
    ImGui::PopID();
}

}  // namespace dovrelle

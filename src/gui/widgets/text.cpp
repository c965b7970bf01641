#include "gui/widgets/text.hpp"

#include "gui/fonts/font_set.hpp"
#include "gui/widgets/frame_record.hpp"
#include "gui/widgets/ui_services.hpp"

namespace dovrelle {

namespace {

[[nodiscard]] ImFont* font_for(float size, FontWeight weight = FontWeight::regular) {
    FontSet* fonts = ui_fonts();
    return fonts != nullptr ? fonts->font(size, weight) : nullptr;
}

[[nodiscard]] std::string shown_text(std::string_view label) { return atlas_text(label, ui_fonts()); }

}  // namespace

std::string displayable_text(std::string_view label) {
    // Code that hands the result to ImGui itself gets its glyphs baked at the font in use (which
    // only a context with a font set has).
    if (ui_fonts() != nullptr) {
        request_glyphs(label, ImGui::GetFontSize());
    }
    return shown_text(label);
}

void push_font_size(float size, FontWeight weight) {
    ImFont* font = font_for(size, weight);
    // PushFont(nullptr) would select the default font, which is what the unset case wants too.
    ImGui::PushFont(font != nullptr ? font : ImGui::GetFont());
}

void pop_font_size() { ImGui::PopFont(); }

namespace {

// Lays the label out as one item in the font of its size and weight.
void draw_label(std::string_view label, float size, Rgb colour, FontWeight weight) {
    push_font_size(size, weight);
    ImGui::PushStyleColor(ImGuiCol_Text, to_vec4(colour));
    const std::string shown = shown_text(label);
    ImGui::TextUnformatted(shown.data(), shown.data() + shown.size());
    ImGui::PopStyleColor();
    pop_font_size();
}

}  // namespace

void text(std::string_view label, float size, Rgb colour, FontWeight weight) {
    draw_label(label, size, colour, weight);
    record_text(label, size, colour, weight);
}

void document_text(std::string_view label, float size, Rgb colour) {
    draw_label(label, size, colour, FontWeight::regular);
    record_document_text(label, size, colour);
}

void text_centered_at(std::string_view label, float size, Rgb colour, ImVec2 centre, FontWeight weight) {
    ImFont* font = font_for(size, weight);
    if (font == nullptr) {
        font = ImGui::GetFont();
    }
    const std::string shown = shown_text(label);
    const ImVec2 extent = font->CalcTextSizeA(size, FLT_MAX, 0.0F, shown.data(), shown.data() + shown.size());
    const ImVec2 pos(centre.x - extent.x * 0.5F, centre.y - extent.y * 0.5F);
    ImGui::GetWindowDrawList()->AddText(font, size, pos, to_u32(colour), shown.data(),
                                        shown.data() + shown.size());
    record_text(label, size, colour, weight);
}

ImVec2 text_size(std::string_view label, float size, FontWeight weight) {
    ImFont* font = font_for(size, weight);
    if (font == nullptr) {
        font = ImGui::GetFont();
    }
    const std::string shown = shown_text(label);
    return font->CalcTextSizeA(size, FLT_MAX, 0.0F, shown.data(), shown.data() + shown.size());
}

}  // namespace dovrelle

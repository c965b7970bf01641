#include "gui/pages/compare/compare_summary.hpp"

#include <array>

#include "gui/widgets/button.hpp"
#include "gui/widgets/text.hpp"

namespace dovrelle {

namespace {

struct FilterButton {
    std::string_view label;
    CompareFilter filter;
    Rgb selected_fill;
};

constexpr std::array<FilterButton, 3> k_filter_buttons{{
    {"显示全部", CompareFilter::All, palette::k_accent_blue},
    {"仅显示相同项", CompareFilter::SameOnly, palette::k_green},
    {"仅显示不同项", CompareFilter::DifferentOnly, palette::k_orange},
}};

// A toggle drawn as a filled button with a 1-point outline; true when clicked.
[[nodiscard]] bool filter_toggle(const FilterButton& button, bool selected) {
    ButtonStyle style;
    style.fill = selected ? button.selected_fill : palette::k_panel_fill;
    style.text_colour = selected ? palette::k_white : palette::k_muted_text;
    style.text_size = 13.0F;
    style.rounding = 4.0F;
    const bool clicked = filled_button(button.label, style);
    const Rgb outline = selected ? button.selected_fill : palette::k_outline;
    ImGui::GetWindowDrawList()->AddRect(ImGui::GetItemRectMin(), ImGui::GetItemRectMax(), to_u32(outline),
                                        style.rounding, 0, 1.0F);
    return clicked;
}

}  // namespace

void compare_summary_frame(float width, const std::optional<ComparisonResult>& result, CompareFilter filter,
                           EditorApp& app) {
    ImGui::BeginGroup();
    // A zero-height item of the full width keeps the frame as wide as the page however short the texts.
    ImGui::Dummy(ImVec2(width, 0.0F));
    compare_summary_row(result, filter, app);
    ImGui::EndGroup();
}

void compare_summary_row(const std::optional<ComparisonResult>& result, CompareFilter filter,
                         EditorApp& app) {
    if (result) {
        compare_summary_text(summary_numbers(*result));
    }
    ImGui::Dummy(ImVec2(0.0F, 16.0F));
    compare_filter_buttons(filter, app);
}

void compare_summary_text(const SummaryNumbers& numbers) {
    text("摘要：", 14, palette::k_muted_text);
    ImGui::SameLine(0.0F, 8.0F);
    text(summary_count_text(numbers), 14, palette::k_white, FontWeight::bold);
    ImGui::SameLine(0.0F, 8.0F);
    text(summary_similarity_text(numbers), 14, palette::k_white, FontWeight::bold);
}

void compare_filter_buttons(CompareFilter filter, EditorApp& app) {
    ImGui::AlignTextToFramePadding();
    text("筛选：", 13, palette::k_muted_text);
    for (const FilterButton& button : k_filter_buttons) {
        ImGui::SameLine(0.0F, 8.0F);
        // The look follows the drawn copy; the rows read the live state, so they follow the click at once.
        if (filter_toggle(button, filter == button.filter) && app.compare_state) {
            app.compare_state->filter = button.filter;
        }
    }
}

}  // namespace dovrelle

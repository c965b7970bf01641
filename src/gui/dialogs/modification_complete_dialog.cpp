#include <fmt/format.h>

#include <array>
#include <string>

#include "core/text.hpp"
#include "gui/dialogs/dialog_layout.hpp"
#include "gui/dialogs/dialogs.hpp"
#include "gui/widgets/frame.hpp"
#include "gui/widgets/text.hpp"

namespace dovrelle {

namespace {

constexpr float k_width = 450.0F;

}  // namespace

void modification_complete_dialog(bool& open, std::size_t saved_field_count,
                                  const std::optional<std::filesystem::path>& current_file) {
    if (!open) {
        return;
    }
    if (begin_dialog_window("Modification Complete", k_width)) {
        CentredColumn column("##modification_complete", ImGui::GetContentRegionAvail().x);
        column.item([] {
            const std::array<RowText, 2> success{{
                {"✓", 24, palette::k_green, {}},
                {"Metadata successfully modified!", 16, palette::k_white, 8.0F},
            }};
            text_row(success);
        });
        column.space(16);
        if (current_file) {
            column.item([&] {
                FrameStyle style;
                style.margins = uniform_margins(12);
                style.rounding = 6;
                style.fill = palette::k_panel_fill;
                FrameScope frame(style);
                CentredColumn inner("##saved_file");
                inner.item([&] {
                    text(fmt::format("{} fields updated in:", saved_field_count), 13, palette::k_muted_text);
                });
                inner.space(4);
                inner.item(
                    [&] { text(path_display_text(current_file->filename()), 14, palette::k_accent_blue); });
            });
        }
        column.space(12);
        column.item([] {
            FrameStyle style;
            style.margins = symmetric_margins(12, 8);
            style.rounding = 6;
            style.fill = palette::k_panel_fill;
            FrameScope frame(style);
            const std::array<RowText, 2> backup{{
                {"💾", 14, palette::k_green, {}},
                {"Backup created automatically", 13, palette::k_muted_text, 4.0F},
            }};
            text_row(backup);
        });
        column.space(16);
        column.item([&] { (void)dialog_button("OK", palette::k_green, ImVec2(100, 36), open); });
    }
    end_dialog_window();
}

}  // namespace dovrelle

// The layout every dialog window shares: the fixed, centred window, a column whose items are
// centred horizontally, rows of texts centred on each other, spaces, and the scroll area.
#pragma once

#include <imgui.h>

#include <functional>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "gui/widgets/palette.hpp"

namespace dovrelle {

// Starts a dialog window of a fixed width, centred on the application window and immovable;
// returns false while it is collapsed. Always pair with end_dialog_window.
[[nodiscard]] bool begin_dialog_window(const char* title, float width);
// Ends what begin_dialog_window started.
void end_dialog_window();

// A column whose items are centred horizontally in it; ids of its items are scoped to it.
class CentredColumn {
public:
    // Centres in the given width, or (when absent) in the width of its widest item.
    explicit CentredColumn(std::string_view id, std::optional<float> width = std::nullopt);
    ~CentredColumn();
    CentredColumn(const CentredColumn&) = delete;
    CentredColumn& operator=(const CentredColumn&) = delete;

    // Draws one item (any content, laid out as one group) centred in the column.
    void item(const std::function<void()>& draw);
    // The same for an item whose width is known before it is drawn.
    void item(float width, const std::function<void()>& draw);
    // n points of empty space before the next item, in place of the default item spacing.
    void space(float n);

private:
    ImGuiID width_key_ = 0;
    float left_ = 0;
    float width_ = 0;
    float widest_ = 0;
    int count_ = 0;
    bool remembered_ = false;
};

// One text of a row; size 0 stands for the default text size.
struct RowText {
    std::string_view text;
    float size = 0;
    Rgb colour = palette::k_white;
    // Space before this text; absent: the default item spacing.
    std::optional<float> space_before;
};

// Texts side by side, left to right, vertically centred on each other.
void text_row(std::span<const RowText> pieces);

// The default text colour of the toolkit's style.
[[nodiscard]] Rgb default_text_colour();

// A button of the dialogs' button pattern; a click closes the dialog (clears open) and returns true.
[[nodiscard]] bool dialog_button(std::string_view label, Rgb fill, ImVec2 min_size, bool& open);

// Width and height of a text row, before it is drawn.
[[nodiscard]] ImVec2 text_row_size(std::span<const RowText> pieces);

// A vertical scroll area at most max_height high and max_width wide, otherwise as large as its
// rows, which stand one under the other, each centred.
void text_list_scroll_area(std::string_view id, float max_width, float max_height,
                           std::span<const std::vector<RowText>> rows);

}  // namespace dovrelle

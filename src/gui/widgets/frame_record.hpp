// What a frame drew: each recorded item's rectangle by label, every text drawn by the helpers and
// the texts of the documents it loaded. Tests read it to click items and to compare drawn texts.
#pragma once

#include <imgui.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "gui/fonts/font_weight.hpp"
#include "gui/widgets/palette.hpp"

namespace dovrelle {

// One clickable item of the frame.
struct RecordedItem {
    std::string label;    // the item's label as drawn
    ImVec2 min;           // top-left corner, screen coordinates
    ImVec2 max;           // bottom-right corner
    bool enabled = true;  // false when drawn disabled
};

// One text drawn by a helper.
struct DrawnText {
    std::string text;  // the text as drawn
    float size = 0;    // font size in points
    Rgb colour;        // text colour
    FontWeight weight = FontWeight::regular;
};

// The record of one frame; cleared by whoever starts the frame.
struct FrameRecord {
    std::vector<RecordedItem> items;    // in drawing order
    std::vector<DrawnText> texts;       // in drawing order
    std::string loaded_document_texts;  // whose glyphs the frame asked for as documents loaded

    // Empties the lists and the loaded texts.
    void clear();
    // The n-th item (0 = first) drawn with exactly this label.
    [[nodiscard]] std::optional<RecordedItem> find_item(std::string_view label, std::size_t nth = 0) const;
    // True when a text exactly equal to this one was drawn.
    [[nodiscard]] bool has_text(std::string_view text) const;
    // The first drawn text that starts with this prefix.
    [[nodiscard]] std::optional<DrawnText> text_starting_with(std::string_view prefix) const;
};

// Records the last ImGui item's rectangle under a label.
void record_item(std::string_view label, bool enabled = true);
// Records a drawn interface text with its size, colour and weight, and asks for its glyphs.
void record_text(std::string_view text, float size, Rgb colour, FontWeight weight = FontWeight::regular);
// Records a drawn text of a document (a property name or value) and asks for its glyphs, which
// come out of the font set's document budget.
void record_document_text(std::string_view text, float size, Rgb colour);

}  // namespace dovrelle

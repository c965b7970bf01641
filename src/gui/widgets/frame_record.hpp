// What a frame drew: each recorded item's rectangle by label, and every text drawn by the helpers.
// Tests read it to click items and to compare drawn texts; the shell reads it to request glyphs.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <imgui.h>

#include "gui/fonts/font_weight.hpp"
#include "gui/widgets/palette.hpp"

namespace dovrelle {

class FontSet;
struct UiMemory;

// One clickable item of the frame.
struct RecordedItem {
    std::string label;  // the item's label as drawn
    ImVec2 min;         // top-left corner, screen coordinates
    ImVec2 max;         // bottom-right corner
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
    std::vector<RecordedItem> items;  // in drawing order
    std::vector<DrawnText> texts;     // in drawing order

    // Empties both lists.
    void clear();
    // The n-th item (0 = first) drawn with exactly this label.
    [[nodiscard]] std::optional<RecordedItem> find_item(std::string_view label, std::size_t nth = 0) const;
    // True when a text exactly equal to this one was drawn.
    [[nodiscard]] bool has_text(std::string_view text) const;
    // The first drawn text that starts with this prefix.
    [[nodiscard]] std::optional<DrawnText> text_starting_with(std::string_view prefix) const;
};

// What the helpers draw into and with: the frame record, the font set and the UI memory kept
// between runs, all optional.
struct UiServices {
    FrameRecord* record = nullptr;  // filled when set
    FontSet* fonts = nullptr;       // sized fonts; ImGui's current font when unset
    UiMemory* memory = nullptr;     // open sections and scroll positions; nothing kept when unset
};

// Attaches the services to the current ImGui context (through its IO user data); nullptr detaches.
void install_ui_services(UiServices* services);
// The services of the current ImGui context, or nullptr.
[[nodiscard]] UiServices* ui_services();

// Records the last ImGui item's rectangle under a label.
void record_item(std::string_view label, bool enabled = true);
// Records a drawn interface text with its size, colour and weight.
void record_text(std::string_view text, float size, Rgb colour, FontWeight weight = FontWeight::regular);
// Records a drawn text of a document (a property name or value), whose characters come out of
// the font set's document budget.
void record_document_text(std::string_view text, float size, Rgb colour);

}  // namespace dovrelle

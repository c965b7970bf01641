// What the helpers draw into and with, attached to the ImGui context: the frame record, the font
// set and the UI memory. Glyphs are asked for here and nowhere else.
#pragma once

#include <string_view>

#include "gui/fonts/font_weight.hpp"

namespace dovrelle {

class FontSet;
struct FrameRecord;
struct UiMemory;

// The services of one context, all optional.
struct UiServices {
    FrameRecord* record = nullptr;  // filled when set
    FontSet* fonts = nullptr;       // sized fonts; ImGui's current font when unset
    UiMemory* memory = nullptr;     // open sections and scroll positions; nothing kept when unset
};

// Attaches the services to the current ImGui context (through its IO user data); nullptr detaches.
void install_ui_services(UiServices* services);
// The services of the current ImGui context, or nullptr.
[[nodiscard]] UiServices* ui_services();
// The font set of the current context's services, or nullptr.
[[nodiscard]] FontSet* ui_fonts();

// Asks for the characters of an interface text at a size and weight: the atlas bakes those it
// lacks before the next frame.
void request_glyphs(std::string_view text, float size, FontWeight weight = FontWeight::regular);
// Asks for the characters of a document's own text (a property name or value, typed text) drawn
// at a size; they come out of the font set's document budget.
void request_document_glyphs(std::string_view text, float size);
// Asks for the texts of the documents now loaded at every document text size, before they are
// drawn; earlier documents' characters make room when they do not all fit. The frame record
// keeps the texts.
void request_loaded_document_glyphs(std::string_view texts);

}  // namespace dovrelle

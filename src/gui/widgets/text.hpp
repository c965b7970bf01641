// Text helpers: a coloured label at a font size, recorded in the frame record.
#pragma once

#include <imgui.h>

#include <string>
#include <string_view>

#include "gui/fonts/font_weight.hpp"
#include "gui/widgets/palette.hpp"

namespace dovrelle {

// Pushes the font baked for a size and weight (no-op without a font set); pair with pop_font_size.
void push_font_size(float size, FontWeight weight = FontWeight::regular);
// Pops what push_font_size pushed.
void pop_font_size();

// A coloured label of the given size and weight, laid out as one ImGui item.
void text(std::string_view label, float size, Rgb colour, FontWeight weight = FontWeight::regular);
// The same for a document's own text (a property name or value): its characters come out of the
// font set's document budget, so a document with very many distinct characters cannot grow the
// atlas past it.
void document_text(std::string_view label, float size, Rgb colour);
// The same label, centred at a point of the current window's draw list (not laid out).
void text_centered_at(std::string_view label, float size, Rgb colour, ImVec2 centre,
                      FontWeight weight = FontWeight::regular);
// The label as the atlas can draw it (atlas_text), its glyphs asked for at the current font:
// ImWchar is 16 bits in this ImGui build, so characters above U+FFFF (the emoji of some labels)
// are drawn through the Private Use Area code points the font set bakes them under; without a
// font set they are left out, and a leading one takes its blank with it.
[[nodiscard]] std::string displayable_text(std::string_view label);
// Size of a label at a font size and weight, for layout.
[[nodiscard]] ImVec2 text_size(std::string_view label, float size, FontWeight weight = FontWeight::regular);

}  // namespace dovrelle

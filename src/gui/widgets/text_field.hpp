// Text edits that keep every character. ImGui's 16-bit text would turn characters above U+FFFF
// into U+FFFD: the edit holds their stand-ins instead (the font set's stand-in table) and hands
// back the real text; typed characters reach it through add_input_character.
#pragma once

#include <imgui.h>

#include <string>

namespace dovrelle {

// An editable text field over the value; on a change the value becomes the edited text with
// every character the user kept, typed or pasted. True when the value changed. A value whose
// characters cannot all be carried (the stand-ins are used up) is shown read-only, never rewritten.
bool text_field(const char* id, std::string& value, ImGuiInputTextFlags flags = 0);
// A read-only field showing the value, whose text can be selected and copied.
void read_only_text_field(const char* id, const std::string& value);

// Hands one typed character to ImGui, as the window shell receives it. A character above U+FFFF
// or of the Private Use Area (which ImGui drops from the keyboard) reaches the text field as its
// carrier; everything else goes to ImGui as it is. Does nothing without an ImGui context.
void add_input_character(unsigned int code_point);

}  // namespace dovrelle

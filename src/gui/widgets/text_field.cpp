#include "gui/widgets/text_field.hpp"

#include <imgui_stdlib.h>

#include <algorithm>

#include "gui/fonts/font_set.hpp"
#include "gui/widgets/ui_services.hpp"

namespace dovrelle {

namespace {

constexpr unsigned int k_replacement_character = 0xFFFD;

[[nodiscard]] StandInTable* stand_in_table() {
    FontSet* fonts = ui_fonts();
    return fonts != nullptr ? &fonts->stand_ins() : nullptr;
}

// ImGui hands a typed character above U+FFFF over as U+FFFD and drops the Private Use Area from
// the keyboard before this filter runs, so add_input_character sends those as U+FFFD and notes
// what each one carries; here the U+FFFD becomes that carrier again.
int restore_typed_character(ImGuiInputTextCallbackData* data) {
    if (data->EventChar != k_replacement_character) {
        return 0;
    }
    auto* table = static_cast<StandInTable*>(data->UserData);
    if (const std::optional<std::optional<char32_t>> typed = table->take_typed(ImGui::GetFrameCount())) {
        data->EventChar = typed->has_value() ? static_cast<ImWchar>(**typed) : ImWchar{0};
    }
    return 0;
}

}  // namespace

bool text_field(const char* id, std::string& value, ImGuiInputTextFlags flags) {
    StandInTable* table = stand_in_table();
    if (table == nullptr) {
        return ImGui::InputText(id, &value, flags);
    }
    // Only UTF-8 lead bytes from 0xEE on start a Private Use Area or astral character: any other
    // text is its own edit text, and is edited in place without a copy each frame.
    if (std::ranges::none_of(value, [](char c) { return static_cast<unsigned char>(c) >= 0xEE; })) {
        if (!ImGui::InputText(id, &value, flags | ImGuiInputTextFlags_CallbackCharFilter,
                              restore_typed_character, table)) {
            return false;
        }
        value = table->from_edit_text(value);
        return true;
    }
    std::optional<std::string> edited = table->to_edit_text(value);
    if (!edited) {
        std::string shown = value;
        (void)ImGui::InputText(id, &shown, flags | ImGuiInputTextFlags_ReadOnly);
        return false;
    }
    // ImGui writes its own copy of the text back whenever it differs from this one, so an edit
    // that changed nothing leaves the value as it is.
    if (!ImGui::InputText(id, &*edited, flags | ImGuiInputTextFlags_CallbackCharFilter,
                          restore_typed_character, table)) {
        return false;
    }
    value = table->from_edit_text(*edited);
    return true;
}

void read_only_text_field(const char* id, const std::string& value) {
    StandInTable* table = stand_in_table();
    std::string shown = value;
    if (table != nullptr) {
        shown = table->to_edit_text(value).value_or(value);
    }
    ImGui::InputText(id, shown.data(), shown.size() + 1, ImGuiInputTextFlags_ReadOnly);
}

void add_input_character(unsigned int code_point) {
    if (ImGui::GetCurrentContext() == nullptr) {
        return;
    }
    ImGuiIO& io = ImGui::GetIO();
    StandInTable* table = stand_in_table();
    const auto c = static_cast<char32_t>(code_point);
    if (table == nullptr || !(c > 0xFFFF || c == k_replacement_character || in_stand_in_area(c))) {
        io.AddInputCharacter(code_point);
        return;
    }
    // A character past the Unicode range or past the stand-ins is dropped rather than turned into
    // another one.
    std::optional<char32_t> carried;
    if (c <= 0x10FFFF) {
        carried = table->carrier(c);
    }
    table->note_typed(carried, ImGui::GetFrameCount());
    io.AddInputCharacter(k_replacement_character);
}

}  // namespace dovrelle

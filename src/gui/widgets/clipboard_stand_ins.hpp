// The clipboard as the text fields see it: what they copy leaves with the real characters, and
// what they paste arrives with the stand-ins their 16-bit text holds (see text_field.hpp).
#pragma once

#include <imgui.h>

#include <string>

#include "gui/fonts/stand_in_table.hpp"

namespace dovrelle {

// Routes the clipboard functions ImGui's IO holds (the shell's or ImGui's own) through the
// stand-in table while it lives, and restores them after.
class ClipboardStandIns {
public:
    ClipboardStandIns(ImGuiIO& io, StandInTable& table);
    ~ClipboardStandIns();
    ClipboardStandIns(const ClipboardStandIns&) = delete;
    ClipboardStandIns& operator=(const ClipboardStandIns&) = delete;

private:
    static const char* get_text(void* user_data);
    static void set_text(void* user_data, const char* text);

    ImGuiIO* io_;
    StandInTable* table_;
    const char* (*original_get_)(void*);
    void (*original_set_)(void*, const char*);
    void* original_data_;
    std::string pasted_;  // what the last read returned, alive until the next one
};

}  // namespace dovrelle

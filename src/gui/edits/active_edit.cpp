#include "gui/edits/active_edit.hpp"

#include <imgui.h>
#include <imgui_internal.h>

namespace dovrelle {

void release_active_edit() {
    if (ImGui::GetCurrentContext() != nullptr) {
        ImGui::ClearActiveID();
    }
}

}  // namespace dovrelle

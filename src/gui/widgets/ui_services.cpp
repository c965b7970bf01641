#include "gui/widgets/ui_services.hpp"

#include <imgui.h>

#include "gui/fonts/font_set.hpp"
#include "gui/widgets/frame_record.hpp"

namespace dovrelle {

void install_ui_services(UiServices* services) { ImGui::GetIO().UserData = services; }

UiServices* ui_services() {
    if (ImGui::GetCurrentContext() == nullptr) {
        return nullptr;
    }
    return static_cast<UiServices*>(ImGui::GetIO().UserData);
}

FontSet* ui_fonts() {
    UiServices* services = ui_services();
    return services != nullptr ? services->fonts : nullptr;
}

void request_glyphs(std::string_view text, float size, FontWeight weight) {
    if (FontSet* fonts = ui_fonts()) {
        fonts->add_text(text, size, weight);
    }
}

void request_document_glyphs(std::string_view text, float size) {
    if (FontSet* fonts = ui_fonts()) {
        fonts->add_document_text(text, size);
    }
}

void request_loaded_document_glyphs(std::string_view texts) {
    UiServices* services = ui_services();
    if (services == nullptr) {
        return;
    }
    if (services->record != nullptr) {
        services->record->loaded_document_texts += texts;
    }
    if (services->fonts != nullptr) {
        services->fonts->load_document_texts(texts);
    }
}

}  // namespace dovrelle

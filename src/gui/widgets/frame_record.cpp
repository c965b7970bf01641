#include "gui/widgets/frame_record.hpp"

#include "gui/widgets/ui_services.hpp"

namespace dovrelle {

void FrameRecord::clear() {
    items.clear();
    texts.clear();
    loaded_document_texts.clear();
}

std::optional<RecordedItem> FrameRecord::find_item(std::string_view label, std::size_t nth) const {
    for (const auto& item : items) {
        if (item.label == label) {
            if (nth == 0) {
                return item;
            }
            --nth;
        }
    }
    return std::nullopt;
}

bool FrameRecord::has_text(std::string_view text) const {
    for (const auto& drawn : texts) {
        if (drawn.text == text) {
            return true;
        }
    }
    return false;
}

std::optional<DrawnText> FrameRecord::text_starting_with(std::string_view prefix) const {
    for (const auto& drawn : texts) {
        if (std::string_view(drawn.text).starts_with(prefix)) {
            return drawn;
        }
    }
    return std::nullopt;
}

void record_item(std::string_view label, bool enabled) {
    UiServices* services = ui_services();
    if (services == nullptr || services->record == nullptr) {
        return;
    }
    services->record->items.push_back(
        RecordedItem{std::string(label), ImGui::GetItemRectMin(), ImGui::GetItemRectMax(), enabled});
}

void record_text(std::string_view text, float size, Rgb colour, FontWeight weight) {
    UiServices* services = ui_services();
    if (services != nullptr && services->record != nullptr) {
        services->record->texts.push_back(DrawnText{std::string(text), size, colour, weight});
    }
    // A text drawn with glyphs the atlas lacks asks for them, so the next frame shows them.
    request_glyphs(text, size, weight);
}

void record_document_text(std::string_view text, float size, Rgb colour) {
    UiServices* services = ui_services();
    if (services != nullptr && services->record != nullptr) {
        services->record->texts.push_back(DrawnText{std::string(text), size, colour, FontWeight::regular});
    }
    request_document_glyphs(text, size);
}

}  // namespace dovrelle

#include "gui/widgets/clipboard_stand_ins.hpp"

namespace dovrelle {

ClipboardStandIns::ClipboardStandIns(ImGuiIO& io, StandInTable& table)
    : io_(&io),
      table_(&table),
      original_get_(io.GetClipboardTextFn),
      original_set_(io.SetClipboardTextFn),
      original_data_(io.ClipboardUserData) {
    io.GetClipboardTextFn = &ClipboardStandIns::get_text;
    io.SetClipboardTextFn = &ClipboardStandIns::set_text;
    io.ClipboardUserData = this;
}

ClipboardStandIns::~ClipboardStandIns() {
    io_->GetClipboardTextFn = original_get_;
    io_->SetClipboardTextFn = original_set_;
    io_->ClipboardUserData = original_data_;
}

const char* ClipboardStandIns::get_text(void* user_data) {
    auto* self = static_cast<ClipboardStandIns*>(user_data);
    const char* text = self->original_get_ != nullptr ? self->original_get_(self->original_data_) : nullptr;
    // ImGui reads the clipboard only to paste, after this frame's typed characters: any left
    // over were not taken by a field, and a pasted U+FFFD is itself.
    self->table_->drop_typed();
    // A text with more distinct characters than there are stand-ins pastes nothing rather than
    // something else.
    self->pasted_ =
        text != nullptr ? self->table_->to_edit_text(text).value_or(std::string()) : std::string();
    return self->pasted_.c_str();
}

void ClipboardStandIns::set_text(void* user_data, const char* text) {
    auto* self = static_cast<ClipboardStandIns*>(user_data);
    if (self->original_set_ == nullptr || text == nullptr) {
        return;
    }
    const std::string real = self->table_->from_edit_text(text);
    self->original_set_(self->original_data_, real.c_str());
}

}  // namespace dovrelle

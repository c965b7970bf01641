#include "gui/dialogs/dialog_layout.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "gui/fonts/font_set.hpp"
#include "gui/widgets/button.hpp"
#include "gui/widgets/frame_record.hpp"
#include "gui/widgets/text.hpp"

namespace dovrelle {

namespace {

// A dialog keeps the collapse toggle of its title bar, but nothing else that would let it move,
// resize or remember itself between runs.
constexpr ImGuiWindowFlags k_dialog_flags =
    ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoSavedSettings;

[[nodiscard]] float effective_size(float size) { return size > 0 ? size : k_body_text_size; }

}  // namespace

bool begin_dialog_window(const char* title, float width) {
    const ImGuiViewport* viewport = ImGui::GetMainViewport();
    ImGui::SetNextWindowPos(viewport->GetCenter(), ImGuiCond_Always, ImVec2(0.5F, 0.5F));
    // Height 0 makes ImGui fit the height to the content in every frame.
    ImGui::SetNextWindowSize(ImVec2(width, 0.0F), ImGuiCond_Always);
    // ImGui draws the title, the default-style button and the link's tooltip with the current
    // font: the body font, whose glyphs the texts below ask for (popped after End, in the window
    // that pushed it).
    push_font_size(k_body_text_size);
    const bool open = ImGui::Begin(title, nullptr, k_dialog_flags);
    // The title is drawn by ImGui itself; noting it lets the atlas bake its characters.
    record_text(title, k_body_text_size, default_text_colour());
    return open;
}

void end_dialog_window() {
    ImGui::End();
    pop_font_size();
}

CentredColumn::CentredColumn(std::string_view id, std::optional<float> width)
    : left_(ImGui::GetCursorPosX()), remembered_(!width) {
    ImGui::PushID(id.data(), id.data() + id.size());
    width_key_ = ImGui::GetID("##column_width");
    // Items are laid out before their width is known, so a column sized by its content centres
    // with the widths of the previous frame; a dialog settles within its first, hidden frame.
    width_ = width ? *width : ImGui::GetStateStorage()->GetFloat(width_key_, 0.0F);
}

CentredColumn::~CentredColumn() {
    if (remembered_) {
        ImGui::GetStateStorage()->SetFloat(width_key_, widest_);
    }
    ImGui::PopID();
}

void CentredColumn::item(const std::function<void()>& draw) {
    ImGuiStorage* storage = ImGui::GetStateStorage();
    ImGui::PushID(count_++);
    const ImGuiID key = ImGui::GetID("##item_width");
    ImGui::PopID();
    const float previous = storage->GetFloat(key, 0.0F);
    ImGui::SetCursorPosX(left_ + std::max(0.0F, (width_ - previous) * 0.5F));
    ImGui::BeginGroup();
    draw();
    ImGui::EndGroup();
    const float drawn = ImGui::GetItemRectSize().x;
    storage->SetFloat(key, drawn);
    widest_ = std::max(widest_, drawn);
}

void CentredColumn::item(float width, const std::function<void()>& draw) {
    ImGui::SetCursorPosX(left_ + std::max(0.0F, (width_ - width) * 0.5F));
    ImGui::BeginGroup();
    draw();
    ImGui::EndGroup();
    widest_ = std::max(widest_, width);
}

void CentredColumn::space(float n) {
    ImGui::SetCursorPosY(ImGui::GetCursorPosY() + n - ImGui::GetStyle().ItemSpacing.y);
}

void text_row(std::span<const RowText> pieces) {
    float height = 0;
    for (const RowText& piece : pieces) {
        height = std::max(height, text_size(piece.text, effective_size(piece.size)).y);
    }
    const ImVec2 top_left = ImGui::GetCursorScreenPos();
    const float default_gap = ImGui::GetStyle().ItemSpacing.x;
    ImGui::BeginGroup();
    float x = top_left.x;
    bool first = true;
    for (const RowText& piece : pieces) {
        const float size = effective_size(piece.size);
        if (!first) {
            x += piece.space_before.value_or(default_gap);
        }
        first = false;
        const ImVec2 extent = text_size(piece.text, size);
        ImGui::SetCursorScreenPos(ImVec2(x, top_left.y + (height - extent.y) * 0.5F));
        text(piece.text, size, piece.colour);
        x += extent.x;
    }
    ImGui::EndGroup();
}

Rgb default_text_colour() {
    const ImVec4& c = ImGui::GetStyle().Colors[ImGuiCol_Text];
    const auto channel = [](float v) {
        return static_cast<std::uint8_t>(std::clamp(v, 0.0F, 1.0F) * 255.0F + 0.5F);
    };
    return Rgb{channel(c.x), channel(c.y), channel(c.z), channel(c.w)};
}

bool dialog_button(std::string_view label, Rgb fill, ImVec2 min_size, bool& open) {
    const bool clicked = filled_button(label, fill, min_size);
    if (clicked) {
        open = false;
    }
    return clicked;
}

ImVec2 text_row_size(std::span<const RowText> pieces) {
    ImVec2 size(0, 0);
    bool first = true;
    for (const RowText& piece : pieces) {
        const ImVec2 extent = text_size(piece.text, effective_size(piece.size));
        if (!first) {
            size.x += piece.space_before.value_or(ImGui::GetStyle().ItemSpacing.x);
        }
        first = false;
        size.x += extent.x;
        size.y = std::max(size.y, extent.y);
    }
    return size;
}

void text_list_scroll_area(std::string_view id, float max_width, float max_height,
                           std::span<const std::vector<RowText>> rows) {
    const ImGuiStyle& style = ImGui::GetStyle();
    // Measured up front, so the area has its size in the first frame it is drawn.
    std::vector<float> widths;
    widths.reserve(rows.size());
    ImVec2 content(0, 0);
    for (const auto& row : rows) {
        const ImVec2 size = text_row_size(row);
        widths.push_back(size.x);
        content.x = std::max(content.x, size.x);
        content.y += size.y;
    }
    if (rows.size() > 1) {
        content.y += style.ItemSpacing.y * static_cast<float>(rows.size() - 1);
    }
    const bool scrolls_down = content.y > max_height;
    float width = content.x + (scrolls_down ? style.ScrollbarSize : 0.0F);
    ImGuiWindowFlags flags = ImGuiWindowFlags_None;
    float height = std::min(content.y, max_height);
    // A row longer than the dialog is wide scrolls sideways rather than being cut off.
    if (width > max_width) {
        width = max_width;
        flags |= ImGuiWindowFlags_HorizontalScrollbar;
        height = std::min(content.y + style.ScrollbarSize, max_height);
    }
    // ImGui floors a child's size; rounding up keeps a list that fits from showing a scroll bar.
    const ImVec2 size(std::max(std::ceil(width), 1.0F), std::max(std::ceil(height), 1.0F));
    ImGui::PushID(id.data(), id.data() + id.size());
    if (ImGui::BeginChild("##scroll_area", size, false, flags)) {
        CentredColumn column("##rows", content.x);
        for (std::size_t i = 0; i < rows.size(); ++i) {
            column.item(widths[i], [&] { text_row(rows[i]); });
        }
    }
    ImGui::EndChild();
    ImGui::PopID();
}

}  // namespace dovrelle

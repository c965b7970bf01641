#include "gui/fonts/stand_in_table.hpp"

#include "core/text.hpp"

namespace dovrelle {

std::optional<char32_t> StandInTable::carrier(char32_t c) {
    const bool needs_stand_in = c > 0xFFFF || (in_stand_in_area(c) && is_stand_in(c));
    if (!needs_stand_in) {
        note_as_itself(c);
        return c;
    }
    if (auto found = find(c)) {
        return found;
    }
    while (next_ <= k_last_stand_in && (used_as_itself_.contains(next_) || is_stand_in(next_))) {
        ++next_;
    }
    if (next_ > k_last_stand_in) {
        return std::nullopt;
    }
    const char32_t given = next_++;
    by_original_.emplace(c, given);
    by_stand_in_.emplace(given, c);
    return given;
}

std::optional<char32_t> StandInTable::find(char32_t c) const {
    auto it = by_original_.find(c);
    if (it == by_original_.end()) {
        return std::nullopt;
    }
    return it->second;
}

void StandInTable::note_as_itself(char32_t c) {
    if (in_stand_in_area(c) && !is_stand_in(c)) {
        used_as_itself_.insert(c);
    }
}

std::optional<std::string> StandInTable::to_edit_text(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char32_t c : utf8_to_scalars(text)) {
        const std::optional<char32_t> carried = carrier(c);
        if (!carried) {
            return std::nullopt;
        }
        append_utf8(out, *carried);
    }
    return out;
}

std::string StandInTable::from_edit_text(std::string_view text) const {
    std::string out;
    out.reserve(text.size());
    for (char32_t c : utf8_to_scalars(text)) {
        auto it = by_stand_in_.find(c);
        append_utf8(out, it != by_stand_in_.end() ? it->second : c);
    }
    return out;
}

void StandInTable::forget_typed_before(int first_live_frame) {
    while (!typed_.empty() && typed_.front().frame < first_live_frame) {
        typed_.pop_front();
    }
}

void StandInTable::note_typed(std::optional<char32_t> carried, int frame) {
    // Between frames ImGui reports the frame just drawn; what it was handed for that frame or
    // earlier has been consumed or cleared.
    forget_typed_before(frame);
    typed_.push_back(Typed{carried, frame});
}

std::optional<std::optional<char32_t>> StandInTable::take_typed(int frame) {
    // Characters handed over between frames are read in the next frame.
    forget_typed_before(frame - 1);
    if (typed_.empty()) {
        return std::nullopt;
    }
    const std::optional<char32_t> carried = typed_.front().carried;
    typed_.pop_front();
    return carried;
}

}  // namespace dovrelle

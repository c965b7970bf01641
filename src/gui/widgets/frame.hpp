// The framed box of the interface: inner margins, an optional fill, an optional stroke, rounding.
#pragma once

#include <imgui.h>

#include <optional>

#include "gui/widgets/palette.hpp"

namespace dovrelle {

// Inner margins of a frame, in points.
struct Margins {
    float left = 0;
    float right = 0;
    float top = 0;
    float bottom = 0;
};

// Margins equal on every side.
[[nodiscard]] constexpr Margins uniform_margins(float m) { return Margins{m, m, m, m}; }
// Margins x left and right, y top and bottom.
[[nodiscard]] constexpr Margins symmetric_margins(float x, float y) { return Margins{x, x, y, y}; }

// How a frame looks.
struct FrameStyle {
    Margins margins;                  // inner margins
    std::optional<Rgb> fill;          // no fill when absent
    float stroke_width = 0;           // no stroke when 0
    Rgb stroke = palette::k_outline;  // stroke colour
    float rounding = 0;               // corner radius
    float min_width = 0;              // content is at least this wide (margins not included)
};

// A frame around the items drawn during its lifetime; the box is painted behind them when it ends.
class FrameScope {
public:
    // Starts the frame at the cursor.
    explicit FrameScope(const FrameStyle& style);
    // Ends the frame: paints fill and stroke behind the content and lays the box out as one item.
    ~FrameScope();
    FrameScope(const FrameScope&) = delete;
    FrameScope& operator=(const FrameScope&) = delete;

private:
    FrameStyle style_;
    ImVec2 start_;
    ImDrawListSplitter splitter_;
    ImDrawList* draw_list_;
};

}  // namespace dovrelle

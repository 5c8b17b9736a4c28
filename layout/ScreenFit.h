// Fitting the window to a size: the scale factors and the placement of every control, line
// and shape in twips, as a function of the size it is given alone (the screen's, when the
// window loads).
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "ControlTable.h"

namespace veltrano::layout {

// The size to fit into, in twips.
struct ScreenTwips {
    double Width = 0;
    double Height = 0;
};

// Single precision on purpose: the window keeps both factors as singles.
struct ScaleFactors {
    float ScaleX = 1.0f;
    float ScaleY = 1.0f;
};

// The share of the size that the design's width and height are stretched to.
inline constexpr double kFitShare = 0.97;

// The room a control placed inside a frame keeps from the frame's right border: the
// border's own line and one pixel of air at 96 dpi.
inline constexpr double kFrameBorderRoom = 30;

// ScaleX = 0.97 x screen width / 9990, ScaleY = 0.97 x screen height / 6885.
ScaleFactors ComputeScaleFactors(ScreenTwips screen);

// The size at which both factors come out exactly 1.
inline constexpr ScreenTwips kUnitScaleScreen{kDesignWidth / kFitShare, kDesignHeight / kFitShare};

// Places in twips relative to each element's container, by name. Controls and shapes have
// rectangles, diagram lines end points; the window itself is "frmSimMain".
struct TwipsLayout {
    std::map<std::string, TwipsRect, std::less<>> Rects;
    std::map<std::string, TwipsLine, std::less<>> Lines;

    const TwipsRect& Rect(std::string_view name) const;
    TwipsRect& Rect(std::string_view name);
    const TwipsLine& Line(std::string_view name) const;
    TwipsLine& Line(std::string_view name);
};

// Every control, shape and line at its design place, the window at its design size.
TwipsLayout DesignLayout();

struct VisibilityChange {
    std::string_view name;
    bool visible;
};

struct FittedLayout {
    ScaleFactors Scale;
    TwipsLayout Layout;
    std::vector<VisibilityChange> Visibility;  // in the order the pass makes them
};

// The fitting pass in its order; later placements read the values already placed. The
// window takes the whole of the given size; nothing but the size and the design is read.
// The visibility changes are those of the window's load; they do not depend on the size.
FittedLayout FitToScreen(const TwipsLayout& design, ScreenTwips screen);
// The design fitted to kUnitScaleScreen, made once: the places and visibility a form without
// a window starts from.
const FittedLayout& UnitScaleFit();

// The response chart has changed size: each chart button goes to its current
// Left x ScaleX, Top x ScaleY, Width x ScaleX, Height x ScaleY.
void RescaleChartButtons(TwipsLayout& layout, ScaleFactors scale);

}  // namespace veltrano::layout

// Fitting the window to the screen: the scale factors and the placement of every control,
// line and shape in twips, as a function of the screen size alone.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "ControlTable.h"

namespace veltrano::shell {

struct ScreenTwips {
    double Width = 0;
    double Height = 0;
};

// Single precision on purpose: the window keeps both factors as singles.
struct ScaleFactors {
    float ScaleX = 1.0f;
    float ScaleY = 1.0f;
};

// ScaleX = 0.97 x screen width / 9990, ScaleY = 0.97 x screen height / 6885.
ScaleFactors ComputeScaleFactors(ScreenTwips screen);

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

// The fitting pass in its order; later placements read the values already placed.
FittedLayout FitToScreen(const TwipsLayout& design, ScreenTwips screen);

// The response chart has changed size: each chart button goes to its current
// Left x ScaleX, Top x ScaleY, Width x ScaleX, Height x ScaleY.
void RescaleChartButtons(TwipsLayout& layout, ScaleFactors scale);

}  // namespace veltrano::shell

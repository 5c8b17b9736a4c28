// How DrawStyle and DrawWidth combine into the stroke a line is drawn with.
#pragma once

#include "DrawingSurface.h"

namespace veltrano::charts {

struct Stroke {
    bool drawn = true;    // transparent lines leave no mark
    bool dashed = false;  // dashed only at width 1; wider dashed lines are solid
    int width = 1;        // device pixels
    friend bool operator==(const Stroke&, const Stroke&) = default;
};

// Any style other than dashed and transparent draws solid.
Stroke ResolveStroke(DrawStyle style, int width);

}  // namespace veltrano::charts

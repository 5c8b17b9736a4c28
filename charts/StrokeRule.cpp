// The stroke rule shared by every drawing surface.
#include "StrokeRule.h"

#include <algorithm>

namespace veltrano::charts {

Stroke ResolveStroke(DrawStyle style, int width) {
    Stroke stroke;
    stroke.width = std::max(width, 1);
    stroke.drawn = style != DrawStyle::Transparent;
    stroke.dashed = style == DrawStyle::Dashed && stroke.width == 1;
    return stroke;
}

}  // namespace veltrano::charts

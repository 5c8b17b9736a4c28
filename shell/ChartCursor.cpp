// The cursor's hover and pin.
#include "ChartCursor.h"

namespace veltrano::shell {

void ChartCursor::Hover(std::optional<double> time) {
    if (hover_ == time) return;
    hover_ = time;
    if (!pinned_) emit Moved();
}

void ChartCursor::Pin(double time) {
    pinned_ = time;
    emit Moved();
}

void ChartCursor::Unpin() {
    if (!pinned_) return;
    pinned_.reset();
    emit Moved();
}

}  // namespace veltrano::shell

// The Calc. Steps and Time Scale menu items with the value each one chooses, as the window's
// menu table gives them: read by the menus' actions, the window and the batch runner.
#pragma once

#include <span>
#include <string_view>

namespace veltrano::modes {

struct StepCountItem {
    std::string_view Item;  // the menu item's name
    int Steps;
};

struct TimeScaleItem {
    std::string_view Item;
    float Scale;            // single precision, as RunTimeline holds it
};

// In menu order: 250, 500, 1000, 3000, 6000 steps; 0.25, 0.5, 1, 2, 4, 10 times the horizon.
std::span<const StepCountItem> StepCountItems();
std::span<const TimeScaleItem> TimeScaleItems();

}  // namespace veltrano::modes

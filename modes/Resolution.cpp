// The Calc. Steps and Time Scale menus: one checked item per group names the current value.
#include "OperatingModes.h"
#include "ResolutionItems.h"

#include <vector>

#include "MenuTable.h"

namespace veltrano::modes {
namespace {

// The items of the window's menu table that run the command, with their values.
template <typename Item, typename Value>
std::vector<Item> ItemsOf(layout::MenuCommand command) {
    std::vector<Item> items;
    for (const layout::MenuRow& menu : layout::AllMenus()) {
        for (const layout::MenuItemRow& row : menu.items) {
            if (row.command == command) items.push_back({row.name, static_cast<Value>(row.value)});
        }
    }
    return items;
}

}  // namespace

std::span<const StepCountItem> StepCountItems() {
    static const std::vector<StepCountItem> items = ItemsOf<StepCountItem, int>(layout::MenuCommand::StepCount);
    return items;
}

std::span<const TimeScaleItem> TimeScaleItems() {
    static const std::vector<TimeScaleItem> items = ItemsOf<TimeScaleItem, float>(layout::MenuCommand::TimeScale);
    return items;
}

void OperatingModes::CalcSteps() {
    for (const StepCountItem& item : StepCountItems()) form_.SetChecked(item.Item, false);
}

void OperatingModes::TimeMax() {
    for (const TimeScaleItem& item : TimeScaleItems()) form_.SetChecked(item.Item, false);
}

// A value that no item offers changes nothing, so the checked item keeps naming the value.
void OperatingModes::ChooseStepCount(int steps) {
    for (const StepCountItem& item : StepCountItems()) {
        if (item.Steps != steps) continue;
        CalcSteps();
        form_.SetChecked(item.Item, true);
        state_.Timeline.StepCount = item.Steps;
        return;
    }
}

void OperatingModes::ChooseTimeScale(float scale) {
    for (const TimeScaleItem& item : TimeScaleItems()) {
        if (item.Scale != scale) continue;
        TimeMax();
        form_.SetChecked(item.Item, true);
        state_.Timeline.TimeScale = item.Scale;
        return;
    }
}

bool OperatingModes::ChooseResolutionItem(std::string_view item) {
    for (const StepCountItem& entry : StepCountItems()) {
        if (entry.Item != item) continue;
        ChooseStepCount(entry.Steps);
        return true;
    }
    for (const TimeScaleItem& entry : TimeScaleItems()) {
        if (entry.Item != item) continue;
        ChooseTimeScale(entry.Scale);
        return true;
    }
    return false;
}

}  // namespace veltrano::modes

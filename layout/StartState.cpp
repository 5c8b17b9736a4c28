// The start state: the design flags of the tables with the load's visibility changes applied.
#include "StartState.h"

#include <algorithm>
#include <vector>

#include "MenuTable.h"
#include "ScreenFit.h"

namespace veltrano::layout {
namespace {

std::vector<ControlStart> MakeStartControls() {
    std::vector<ControlStart> controls;
    for (const ControlRow& row : AllControls()) {
        ControlStart start;
        start.name = row.name;
        start.kind = row.kind;
        start.container = row.container;
        start.caption = row.caption;
        start.visible = (row.flags & kHidden) == 0;
        start.selected = (row.flags & kSelected) != 0;
        if (row.kind == ControlKind::OptionButton)
            start.group = row.container.empty() ? kWindowName : row.container;
        controls.push_back(start);
    }
    // The visibility changes do not depend on the size fitted to.
    for (const VisibilityChange& change : UnitScaleFit().Visibility) {
        auto it = std::find_if(controls.begin(), controls.end(),
                               [&change](const ControlStart& c) { return c.name == change.name; });
        if (it != controls.end()) it->visible = change.visible;
    }
    return controls;
}

std::vector<MenuStart> MakeStartMenus() {
    std::vector<MenuStart> menus;
    for (const MenuRow& menu : AllMenus()) {
        menus.push_back({menu.name, "", menu.caption});
        for (const MenuItemRow& item : menu.items) {
            menus.push_back({item.name, menu.name, item.caption, (item.flags & kCheckable) != 0,
                             CheckedAtStart(item)});
        }
    }
    return menus;
}

}  // namespace

std::span<const ControlStart> StartControls() {
    static const std::vector<ControlStart> controls = MakeStartControls();
    return controls;
}

std::span<const MenuStart> StartMenus() {
    static const std::vector<MenuStart> menus = MakeStartMenus();
    return menus;
}

}  // namespace veltrano::layout

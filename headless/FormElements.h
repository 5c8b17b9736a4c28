// The window's controls, lines, circles and menus as plain state, in the state the window's
// load leaves them: built once from the window tables for every form without a window.
#pragma once

#include <map>
#include <string>

#include "ModeForm.h"
#include "ScreenFit.h"

namespace veltrano::headless {

// A control of the control table, a circle of the diagram or one of its lines.
enum class ElementKind { Control, Shape, Line };

struct FormElement {
    ElementKind element = ElementKind::Control;
    layout::ControlKind kind = layout::ControlKind::Label;  // controls only
    std::string container;   // "" is the client area
    std::string text;
    modes::TwipsRect place;  // relative to the container; controls and circles
    modes::TwipsLine ends;   // lines only
    bool visible = true;
    bool enabled = true;
    bool selected = false;
    std::string group;       // option buttons only
};

// A menu of the menu bar (menu "") or one of its items; the caption without its access key.
struct FormMenu {
    std::string menu;
    std::string caption;
    bool checked = false;
    bool enabled = true;
    bool visible = true;
};

using FormElements = std::map<std::string, FormElement, std::less<>>;
using FormMenus = std::map<std::string, FormMenu, std::less<>>;

// Every control, circle and line with its start state at the places given (the design
// places, or those of a fitting pass), and the boxes' start-up texts.
FormElements ElementsAtStart(const layout::TwipsLayout& places);
FormMenus MenusAtStart();

}  // namespace veltrano::headless

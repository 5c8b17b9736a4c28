// Which element of the window holds each RunOptions field: the one table that the Run press
// reads the options from and that tells a caller which item or button switches each one.
#pragma once

#include <array>
#include <span>
#include <string_view>

#include "ModeForm.h"
#include "RunOptions.h"

namespace veltrano::modes {

// How the learner switches an option. A menu item's check mark is the option; the
// integrator box reads "Yes" for on and a click toggles it; the manual switch is on while
// OnElement is selected, and OffElement is the button that switches it off again.
enum class OptionElement { MenuItem, IntegratorBox, OptionButton };

struct OptionSwitch {
    std::string_view Name;             // the RunOptions field's name, "Noninteracting"
    bool RunOptions::*Field = nullptr;
    OptionElement Element = OptionElement::MenuItem;
    std::string_view OnElement;        // the item, box or button
    std::string_view OffElement;       // the button that switches the option off, if another
};

std::span<const OptionSwitch> OptionSwitches();
const OptionSwitch* FindOptionSwitch(std::string_view name);

// The buttons of the secondary's and the primary's switch, by mode.
struct SlaveModeButton {
    std::string_view Name;  // "Man", "Auto", "Cascade"
    SlaveMode Mode;
    std::string_view Button;
};
struct PrimaryModeButton {
    std::string_view Name;  // "Cas", "SL"
    PrimaryMode Mode;
    std::string_view Button;
};
std::span<const SlaveModeButton> SlaveModeButtons();
std::span<const PrimaryModeButton> PrimaryModeButtons();
// A mode's name as its button table gives it: "Man", "Auto", "Cascade"; "Cas", "SL".
std::string_view SlaveModeName(SlaveMode mode);
std::string_view PrimaryModeName(PrimaryMode mode);

// Whether one option is on, read from its element.
bool OptionOn(const ModeForm& form, bool RunOptions::*field);
// The options and modes as a run takes them from the window: each field from its element.
RunOptions TakeRunOptions(const ModeForm& form);

}  // namespace veltrano::modes

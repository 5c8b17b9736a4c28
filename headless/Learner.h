// A learner at the window without a window: menu items, clicks on buttons and boxes, typing
// into a box and the Run and Reset presses, with the focus moving as it does in the window.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "EntryBox.h"
#include "EntryEvents.h"
#include "RunOptions.h"
#include "WindowlessForm.h"

namespace veltrano::headless {

// Why an action could not be taken: the window would not let the learner do it. Nothing
// happened then.
using Refusal = std::optional<std::string>;

// What a Run press made.
struct RunPressed {
    RunOptions Options;     // as the run took them from the window
};

class Learner {
public:
    // The window opens with the focus in the first control of its tab order that can hold it,
    // the set point box: the learner's first move elsewhere leaves that box.
    explicit Learner(WindowlessForm& form);

    // Chooses an option, Calc. Steps or Time Scale item in its menu. Menus take no focus.
    Refusal ChooseMenuItem(std::string_view item);
    // Clicks an option button: the focus moves to it, then its rule runs.
    Refusal ClickOptionButton(std::string_view button);
    // Clicks the integrator box: the focus moves into it, then the click toggles it.
    Refusal ClickIntegratorBox();
    // Clicks into the box, selects its whole text and types the text key by key, each key
    // through the box's key filter and within its length limit; then presses Enter.
    Refusal TypeIntoBox(entry::Box box, std::string_view text);

    // The Reset press: the focus moves to the button, then the store is emptied.
    void PressReset();
    // The Run press: the focus moves to the button, then the full check, the options taken
    // from the window, and the run. afterCheck, when given, may change the parameters
    // between the check and the run. Throws RunFailure.
    RunPressed PressRun(const std::function<void(LoopParameters&)>& afterCheck = nullptr,
                        bool simulate = true);

    // Whether the form records the box texts that menu items and buttons write (not those
    // the full check or typing write).
    void RecordActionWrites(bool record) { recordActionWrites_ = record; }

private:
    void MoveFocus(std::optional<entry::Box> to);
    // A handler that hid or disabled the focused box took the focus out of every box, and
    // the box's leave handling did not run, as in the window.
    void DropFocusFromHiddenBox();
    void Key(entry::Box box, int code);
    template <typename Action>
    void AsAction(Action action);

    WindowlessForm& form_;
    entry::EntryEventState events_;
    std::optional<entry::Box> focused_;
    bool selectedAll_ = false;  // the focused box's whole text is selected
    bool recordActionWrites_ = false;
};

}  // namespace veltrano::headless

// What a learner does in the window, as steps a test lists: typed texts confirmed with Enter
// or left, menu items, option buttons, the integrator box, exercises, Run, Reset and the
// background button. The steps call the window's handlers as its events do.
#pragma once

#include <QAbstractButton>
#include <QAction>
#include <gtest/gtest.h>

#include "EntryEvents.h"
#include "EntryRules.h"
#include "frmSimMain.h"

namespace veltrano::shell::testing {

// One thing the learner does. Enter types a text into a box and presses Enter; Leave
// types it and leaves the box (the full check); Menu picks a menu item; Click clicks an
// option button; Integrator clicks the integrator box; Exercise types a number into the
// exercise box and presses Enter.
enum class Act { Enter, Leave, Menu, Click, Integrator, Exercise, Run, Reset, Background };
struct Step {
    Act act;
    const char* name = "";
    const char* text = "";
};

inline Step Enter(const char* box, const char* text) { return {Act::Enter, box, text}; }
inline Step Leave(const char* box, const char* text) { return {Act::Leave, box, text}; }
inline Step Menu(const char* item) { return {Act::Menu, item}; }
inline Step Click(const char* button) { return {Act::Click, button}; }
inline Step Exercise(const char* number) { return {Act::Exercise, "txtExercise", number}; }
inline constexpr Step kIntegrator{Act::Integrator};
inline constexpr Step kRun{Act::Run};
inline constexpr Step kReset{Act::Reset};
inline constexpr Step kBackground{Act::Background};

inline void DoStep(frmSimMain& window, const Step& step) {
    entry::EntryForm& form = window.EntryForm();
    LoopParameters& parameters = window.State().Parameters;
    WindowControls& controls = window.Controls();
    switch (step.act) {
    case Act::Enter:
    case Act::Exercise: {
        const std::optional<entry::Box> box = entry::BoxNamed(step.name);
        ASSERT_TRUE(box) << step.name;
        controls.SetText(step.name, step.text);
        entry::ApplyEnterRule(*box, form, parameters);
        break;
    }
    case Act::Leave:
        controls.SetText(step.name, step.text);
        window.LostFocus();
        break;
    case Act::Menu: {
        QAction* action = controls.Action(step.name);
        ASSERT_NE(action, nullptr) << step.name;
        ASSERT_TRUE(action->isEnabled()) << step.name;
        action->trigger();
        break;
    }
    case Act::Click: {
        auto* button = window.findChild<QAbstractButton*>(step.name);
        ASSERT_NE(button, nullptr) << step.name;
        button->click();
        break;
    }
    case Act::Integrator: entry::OnIntegratorClick(form); break;
    case Act::Run: window.RunPress(); break;
    case Act::Reset: window.ResetPress(); break;
    case Act::Background: window.ToggleBackground(); break;
    }
}

}  // namespace veltrano::shell::testing

// The main window's controls and menus without a window: every control, line, circle and menu
// item of the window tables with its state, as the entry rules and the modes see them.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <utility>
#include <string>
#include <string_view>
#include <vector>

#include "EntryForm.h"
#include "FormElements.h"
#include "ModeForm.h"
#include "OperatingModes.h"
#include "SimulationState.h"

namespace veltrano::headless {

// Where the window's notice boxes go: "Notice Please" (ErrorMsg) and "Exercise Information"
// (ExNote). Each returns as if the box had been closed.
class NoticeSink {
public:
    virtual ~NoticeSink() = default;
    virtual void Notice(const std::string& text) = 0;
    virtual void Note(const std::string& text) = 0;
};

// Starts as the window's load leaves it, fitted at the scale 1: the start state of the
// window tables, the boxes' start-up texts and the start values of the simulation in state.
// Names no table knows are ignored, as the window reports and ignores them.
class WindowlessForm final : public modes::ModeForm, public entry::EntryForm {
public:
    WindowlessForm(SimulationState& state, NoticeSink& notices);
    WindowlessForm(const WindowlessForm&) = delete;
    WindowlessForm& operator=(const WindowlessForm&) = delete;

    modes::OperatingModes& Modes() { return modes_; }
    SimulationState& State() { return state_; }

    // Why the learner cannot reach the menu item or control now, or nothing when they can:
    // a menu item must be enabled in an enabled menu; a control must be shown and enabled
    // with every panel it sits in, and not lie wholly under a panel shown over it.
    std::optional<std::string> Unreachable(std::string_view name) const;
    // Whether the control can hold the focus: shown and enabled with every panel it sits in
    // (a panel shown over it does not take the focus away).
    bool CanHoldFocus(std::string_view name) const;

    // The boxes an exercise file locks: the learner can neither type into them nor toggle
    // them, and Unreachable says so. Installing a built-in exercise unlocks them, as in the
    // window.
    void SetLockedBoxes(std::set<std::string, std::less<>> boxes) { locked_ = std::move(boxes); }
    // Called when the exercise box installs a built-in exercise, which ends an exercise file.
    void OnBuiltInExercise(std::function<void()> call) { onBuiltInExercise_ = std::move(call); }

    // The box texts written since the last call, while writes are recorded.
    void RecordWrites(bool record) { recordWrites_ = record; }
    std::set<std::string> TakeWrittenBoxes();

    // modes::ModeForm
    bool Checked(std::string_view item) const override;
    void SetChecked(std::string_view item, bool checked) override;
    void SetEnabled(std::string_view name, bool enabled) override;
    void SetVisible(std::string_view name, bool visible) override;
    bool Visible(std::string_view name) const override;
    std::string Text(std::string_view name) const override;
    void SetText(std::string_view name, const std::string& text) override;
    void SetTextColour(std::string_view name, modes::TextColour colour) override;
    void SelectOption(std::string_view button) override;
    bool OptionSelected(std::string_view button) const override;
    modes::TwipsRect Geometry(std::string_view name) const override;
    void Move(std::string_view name, double left, double top) override;
    modes::TwipsLine LineEnds(std::string_view line) const override;
    void SetLineEnds(std::string_view line, modes::TwipsLine ends) override;
    float ScaleX() const override { return 1.0f; }
    void ResetCases() override;
    void LostFocus() override;
    void ExNote(const std::string& text) override;

    // entry::EntryForm
    std::string Text(entry::Box box) const override;
    void SetText(entry::Box box, const std::string& text) override;
    void ErrorMsg(const std::string& text) override;
    void SetExercise(int number) override;
    void SelectSlaveAuto() override;
    bool QuadraticMode() const override;
    bool CascadeMode() const override;

private:
    using Control = FormElement;

    Control* Find(std::string_view name);
    const Control* Find(std::string_view name) const;
    modes::TwipsRect ClientPlace(std::string_view name) const;
    bool ShownWithPanels(std::string_view name) const;

    SimulationState& state_;
    NoticeSink& notices_;
    FormElements controls_;
    FormMenus menus_;
    modes::OperatingModes modes_;
    bool recordWrites_ = false;
    std::set<std::string> written_;
    std::set<std::string, std::less<>> locked_;
    std::function<void()> onBuiltInExercise_;
};

}  // namespace veltrano::headless

// A window made of maps for the mode tests: the start state of the window without a window
// (headless/FormElements.h) at the design places, with every name and kind checked.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "FormElements.h"
#include "Layout.h"
#include "ModeForm.h"
#include "NumberText.h"
#include "OperatingModes.h"
#include "SimulationState.h"
#include "StartValues.h"

namespace veltrano {

// Found by argument lookup from the assertions.
inline void PrintTo(Rgb c, std::ostream* out) { *out << "(" << c.r << ", " << c.g << ", " << c.b << ")"; }

}  // namespace veltrano

namespace veltrano::modes::testing {

enum class Kind { Box, Label, Frame, Option, Button, Chart, Line, Shape };

constexpr Kind KindOf(const headless::FormElement& element) {
    switch (element.element) {
    case headless::ElementKind::Line: return Kind::Line;
    case headless::ElementKind::Shape: return Kind::Shape;
    case headless::ElementKind::Control: break;
    }
    switch (element.kind) {
    case layout::ControlKind::Frame: return Kind::Frame;
    case layout::ControlKind::TextBox: return Kind::Box;
    case layout::ControlKind::Label: return Kind::Label;
    case layout::ControlKind::OptionButton: return Kind::Option;
    case layout::ControlKind::CommandButton: return Kind::Button;
    case layout::ControlKind::Chart: return Kind::Chart;
    }
    return Kind::Box;
}

// A control as the window without a window starts it, with the colour a rule gave its text.
struct FakeControl : headless::FormElement {
    TextColour colour{-1, -1, -1};  // not set by any rule yet
};

// The window as its load leaves it: every control, line, circle and menu of the window tables
// with its start state. Geometry is the design place (the fitting pass is the window's, and
// the places the tests expect are worked out from the design numbers) at ScaleX = 1. Any other
// name fails the test that used it, so a misspelt control in a procedure cannot pass unnoticed.
class FakeModeForm final : public ModeForm {
public:
    FakeModeForm() {
        for (auto& [name, element] : headless::ElementsAtStart(layout::DesignLayout()))
            controls_.emplace(name, FakeControl{std::move(element)});
        menus_ = headless::MenusAtStart();
    }

    // ModeForm.
    bool Checked(std::string_view item) const override { return Menu(item).checked; }
    void SetChecked(std::string_view item, bool checked) override { Menu(item).checked = checked; }
    void SetEnabled(std::string_view name, bool enabled) override {
        if (auto menu = menus_.find(name); menu != menus_.end()) {
            menu->second.enabled = enabled;
            return;
        }
        Control(name).enabled = enabled;
    }
    void SetVisible(std::string_view name, bool visible) override { Control(name).visible = visible; }
    bool Visible(std::string_view name) const override { return Control(name).visible; }
    std::string Text(std::string_view name) const override { return Control(name).text; }
    void SetText(std::string_view name, const std::string& text) override {
        Control(name).text = text;
        events.push_back("SetText " + std::string(name) + "=" + text);
    }
    void SetTextColour(std::string_view name, TextColour colour) override {
        Control(name).colour = colour;
    }
    void SelectOption(std::string_view button) override {
        FakeControl& chosen = Control(button, Kind::Option);
        for (auto& [name, control] : controls_) {
            if (KindOf(control) == Kind::Option && control.group == chosen.group) control.selected = false;
        }
        chosen.selected = true;
    }
    bool OptionSelected(std::string_view button) const override {
        return Control(button, Kind::Option).selected;
    }
    TwipsRect Geometry(std::string_view name) const override { return Placed(name).place; }
    void Move(std::string_view name, double left, double top) override {
        FakeControl& control = Placed(name);
        control.place.Left = left;
        control.place.Top = top;
    }
    TwipsLine LineEnds(std::string_view line) const override { return Control(line, Kind::Line).ends; }
    void SetLineEnds(std::string_view line, TwipsLine ends) override {
        Control(line, Kind::Line).ends = ends;
    }
    float ScaleX() const override { return scaleX; }
    void ResetCases() override { events.push_back("ResetCases"); }
    void LostFocus() override { events.push_back("LostFocus"); }
    void ExNote(const std::string& text) override {
        notes.push_back(text);
        events.push_back("ExNote");
    }

    // Inspection.
    bool Enabled(std::string_view name) const {
        if (auto menu = menus_.find(name); menu != menus_.end()) return menu->second.enabled;
        return Control(name).enabled;
    }
    TextColour Colour(std::string_view name) const { return Control(name).colour; }
    // The selected button of an option group, or "" when none is.
    std::string SelectedIn(std::string_view group) const {
        std::string found;
        for (const auto& [name, control] : controls_) {
            if (KindOf(control) == Kind::Option && control.group == group && control.selected) {
                EXPECT_TRUE(found.empty()) << "two buttons selected in " << group;
                found = name;
            }
        }
        return found;
    }

    // Everything the window shows, as one comparable text.
    std::string Snapshot() const {
        std::string out;
        for (const auto& [name, c] : controls_) {
            out += name + ":" + c.text + "|" + std::to_string(c.visible) + std::to_string(c.enabled) +
                   std::to_string(c.selected) + "|" + std::to_string(c.colour.r) + "," +
                   std::to_string(c.colour.g) + "," + std::to_string(c.colour.b) + "|" +
                   std::to_string(c.place.Left) + "," + std::to_string(c.place.Top) + "|" +
                   std::to_string(c.ends.X1) + "," + std::to_string(c.ends.Y1) + "," +
                   std::to_string(c.ends.X2) + "," + std::to_string(c.ends.Y2) + "\n";
        }
        for (const auto& [name, m] : menus_)
            out += name + ":" + std::to_string(m.checked) + std::to_string(m.enabled) + "\n";
        return out;
    }

    float scaleX = 1.0f;
    std::vector<std::string> events;  // SetText, ExNote, LostFocus, ResetCases in order
    std::vector<std::string> notes;

private:
    // Unknown names are reported and answered from a scratch entry, so a test fails
    // instead of crashing.
    FakeControl& Control(std::string_view name) const {
        auto found = controls_.find(name);
        if (found != controls_.end()) return found->second;
        ADD_FAILURE() << "no control named " << name;
        scratchControl_ = FakeControl{};
        return scratchControl_;
    }
    FakeControl& Control(std::string_view name, Kind kind) const {
        FakeControl& control = Control(name);
        EXPECT_EQ(KindOf(control), kind) << name << " is of another kind";
        return control;
    }
    FakeControl& Placed(std::string_view name) const {
        FakeControl& control = Control(name);
        EXPECT_TRUE(KindOf(control) != Kind::Line) << name << " is a line; it has end points";
        return control;
    }
    headless::FormMenu& Menu(std::string_view item) const {
        auto found = menus_.find(item);
        if (found != menus_.end()) return found->second;
        ADD_FAILURE() << "no menu item named " << item;
        scratchMenu_ = headless::FormMenu{};
        return scratchMenu_;
    }

    mutable std::map<std::string, FakeControl, std::less<>> controls_;
    mutable headless::FormMenus menus_;
    mutable FakeControl scratchControl_;
    mutable headless::FormMenu scratchMenu_;
};

// The window as it stands after loading, with the engine state beside it.
class ModesTest : public ::testing::Test {
protected:
    FakeModeForm form;
    std::unique_ptr<SimulationState> state = std::make_unique<SimulationState>();
    OperatingModes modes{form, *state};

    // Every name of a list has the given visibility.
    void ExpectVisible(const std::vector<std::string_view>& names, bool visible) const {
        for (std::string_view name : names)
            EXPECT_EQ(form.Visible(name), visible) << name << (visible ? " hidden" : " shown");
    }
};

}  // namespace veltrano::modes::testing

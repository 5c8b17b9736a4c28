// The window's controls and menus as plain state, and the procedures the rules call on it.
#include "WindowlessForm.h"

#include <algorithm>

#include "EntryRules.h"
#include "Layout.h"
#include "RunDriver.h"
#include "StartValues.h"
#include "WindowOptions.h"

namespace veltrano::headless {

namespace {

bool Contains(const modes::TwipsRect& outer, const modes::TwipsRect& inner) {
    return inner.Left >= outer.Left && inner.Top >= outer.Top &&
           inner.Left + inner.Width <= outer.Left + outer.Width &&
           inner.Top + inner.Height <= outer.Top + outer.Height;
}

// The window's elements and menus as its load leaves them, made once: every form starts from
// a copy (the batch runner makes one form to check its command and one to run it).
const FormElements& StartElements() {
    static const FormElements elements = ElementsAtStart(layout::UnitScaleFit().Layout);
    return elements;
}

const FormMenus& StartMenus() {
    static const FormMenus menus = MenusAtStart();
    return menus;
}

}  // namespace

WindowlessForm::WindowlessForm(SimulationState& state, NoticeSink& notices)
    : state_(state),
      notices_(notices),
      controls_(StartElements()),
      menus_(StartMenus()),
      modes_(*this, state) {
    // The load's start values of the simulation.
    state_.Parameters = entry::StartUpParameters();
}

WindowlessForm::Control* WindowlessForm::Find(std::string_view name) {
    const auto found = controls_.find(name);
    return found != controls_.end() ? &found->second : nullptr;
}

const WindowlessForm::Control* WindowlessForm::Find(std::string_view name) const {
    const auto found = controls_.find(name);
    return found != controls_.end() ? &found->second : nullptr;
}

modes::TwipsRect WindowlessForm::ClientPlace(std::string_view name) const {
    modes::TwipsRect place;
    const Control* c = Find(name);
    if (c == nullptr) return place;
    place = c->place;
    for (const Control* panel = Find(c->container); panel != nullptr; panel = Find(panel->container)) {
        place.Left += panel->place.Left;
        place.Top += panel->place.Top;
    }
    return place;
}

bool WindowlessForm::ShownWithPanels(std::string_view name) const {
    for (const Control* c = Find(name); c != nullptr; c = Find(c->container)) {
        if (!c->visible) return false;
    }
    return true;
}

std::optional<std::string> WindowlessForm::Unreachable(std::string_view name) const {
    if (const auto item = menus_.find(name); item != menus_.end()) {
        const FormMenu& entry = item->second;
        const std::string itemName = "the menu item " + entry.caption + " (" + std::string(name) + ")";
        if (!entry.visible) return itemName + " is hidden";
        if (!entry.enabled) return itemName + " is disabled";
        if (const auto menu = menus_.find(entry.menu); menu != menus_.end()) {
            if (!menu->second.enabled) {
                return itemName + " cannot be chosen: its menu " + menu->second.caption + " (" +
                       entry.menu + ") is disabled";
            }
        }
        return std::nullopt;
    }
    const Control* control = Find(name);
    if (control == nullptr) return std::string(name) + " is no control of the window";
    if (locked_.contains(name)) return std::string(name) + " is locked by the exercise";
    for (std::string_view at = name; const Control* c = Find(at); at = c->container) {
        const std::string what =
            at == name ? std::string(name) : std::string(name) + " cannot be reached: its panel " + std::string(at);
        if (!c->visible) return what + " is hidden";
        if (!c->enabled) return what + " is disabled";
    }
    const modes::TwipsRect place = ClientPlace(name);
    for (std::string_view panel : layout::PanelsOnTop()) {
        bool inside = false;
        for (std::string_view at = name; const Control* c = Find(at); at = c->container) {
            if (at == panel) inside = true;
        }
        if (inside || !ShownWithPanels(panel)) continue;
        if (Contains(ClientPlace(panel), place))
            return std::string(name) + " lies under the panel " + std::string(panel) + " shown over it";
    }
    return std::nullopt;
}

bool WindowlessForm::CanHoldFocus(std::string_view name) const {
    const Control* c = Find(name);
    for (; c != nullptr; c = Find(c->container)) {
        if (!c->visible || !c->enabled) return false;
    }
    return Find(name) != nullptr;
}

std::set<std::string> WindowlessForm::TakeWrittenBoxes() {
    std::set<std::string> written;
    written.swap(written_);
    return written;
}

bool WindowlessForm::Checked(std::string_view item) const {
    const auto found = menus_.find(item);
    return found != menus_.end() && found->second.checked;
}

void WindowlessForm::SetChecked(std::string_view item, bool checked) {
    if (const auto found = menus_.find(item); found != menus_.end()) found->second.checked = checked;
}

void WindowlessForm::SetEnabled(std::string_view name, bool enabled) {
    if (const auto found = menus_.find(name); found != menus_.end()) {
        found->second.enabled = enabled;
    } else if (Control* c = Find(name)) {
        c->enabled = enabled;
    }
}

void WindowlessForm::SetVisible(std::string_view name, bool visible) {
    if (const auto found = menus_.find(name); found != menus_.end()) {
        found->second.visible = visible;
    } else if (Control* c = Find(name)) {
        c->visible = visible;
    }
}

bool WindowlessForm::Visible(std::string_view name) const {
    if (const auto found = menus_.find(name); found != menus_.end()) return found->second.visible;
    const Control* c = Find(name);
    return c != nullptr && c->visible;
}

std::string WindowlessForm::Text(std::string_view name) const {
    if (const auto found = menus_.find(name); found != menus_.end()) return found->second.caption;
    const Control* c = Find(name);
    return c != nullptr ? c->text : std::string();
}

void WindowlessForm::SetText(std::string_view name, const std::string& text) {
    Control* c = Find(name);
    if (c == nullptr) return;
    c->text = text;
    if (recordWrites_ && entry::BoxNamed(name)) written_.insert(std::string(name));
}

void WindowlessForm::SetTextColour(std::string_view, modes::TextColour) {}

void WindowlessForm::SelectOption(std::string_view button) {
    Control* chosen = Find(button);
    if (chosen == nullptr || chosen->group.empty()) return;
    for (auto& [name, c] : controls_) {
        if (c.group == chosen->group) c.selected = false;
    }
    chosen->selected = true;
}

bool WindowlessForm::OptionSelected(std::string_view button) const {
    const Control* c = Find(button);
    return c != nullptr && c->selected;
}

modes::TwipsRect WindowlessForm::Geometry(std::string_view name) const {
    const Control* c = Find(name);
    return c != nullptr ? c->place : modes::TwipsRect{};
}

void WindowlessForm::Move(std::string_view name, double left, double top) {
    if (Control* c = Find(name)) {
        c->place.Left = left;
        c->place.Top = top;
    }
}

modes::TwipsLine WindowlessForm::LineEnds(std::string_view line) const {
    const Control* c = Find(line);
    return c != nullptr ? c->ends : modes::TwipsLine{};
}

void WindowlessForm::SetLineEnds(std::string_view line, modes::TwipsLine ends) {
    if (Control* c = Find(line)) c->ends = ends;
}

// The Reset press; there are no chart frames to redraw.
void WindowlessForm::ResetCases() { veltrano::ResetCases(state_); }

void WindowlessForm::LostFocus() { entry::LostFocus(*this, state_.Parameters); }

void WindowlessForm::ExNote(const std::string& text) { notices_.Note(text); }

std::string WindowlessForm::Text(entry::Box box) const { return Text(entry::Facts(box).name); }

void WindowlessForm::SetText(entry::Box box, const std::string& text) {
    SetText(entry::Facts(box).name, text);
}

void WindowlessForm::ErrorMsg(const std::string& text) { notices_.Notice(text); }

void WindowlessForm::SetExercise(int number) {
    locked_.clear();
    if (onBuiltInExercise_) onBuiltInExercise_();
    modes_.SetExercise(number);
}

void WindowlessForm::SelectSlaveAuto() { modes_.SelectSwitch("optSlaveAuto"); }

bool WindowlessForm::QuadraticMode() const { return modes::OptionOn(*this, &RunOptions::Quadratic); }

bool WindowlessForm::CascadeMode() const { return modes::OptionOn(*this, &RunOptions::Cascade); }

}  // namespace veltrano::headless

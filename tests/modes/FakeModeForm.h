// A window made of maps for the mode tests: the design controls, lines and menus by name.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ModeForm.h"
#include "OperatingModes.h"
#include "SimulationState.h"

namespace veltrano::modes {

// Found by argument lookup from the assertions.
inline bool operator==(TextColour a, TextColour b) { return a.r == b.r && a.g == b.g && a.b == b.b; }
inline void PrintTo(TextColour c, std::ostream* out) {
    *out << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

}  // namespace veltrano::modes

namespace veltrano::modes::testing {

enum class Kind { Box, Label, Frame, Option, Line, Shape };

struct FakeControl {
    Kind kind = Kind::Box;
    std::string text;
    TwipsRect rect;
    TwipsLine ends;
    bool visible = true;
    bool enabled = true;
    TextColour colour{-1, -1, -1};  // not set by any rule yet
    std::string group;              // option buttons only
    bool selected = false;
};

struct FakeMenu {
    bool checked = false;
    bool enabled = true;
};


// Every name the window has is known; any other name fails the test that used it, so a
// misspelt control in a procedure cannot pass unnoticed. Geometry is the design place at
// ScaleX = ScaleY = 1.
class FakeModeForm final : public ModeForm {
public:
    FakeModeForm() {
        struct Design {
            const char* name;
            Kind kind;
            const char* text;
            double left, top, width, height;
        };
        static const Design kControls[] = {
            {"fraController", Kind::Frame, "Controller", 60, 0, 4250, 1800},
            {"fraProcess", Kind::Frame, "Process", 6120, 0, 3735, 1800},
            {"fraCascade", Kind::Frame, "", 0, 0, 6135, 1820},
            {"fraMaster", Kind::Frame, "Primary Controller", 0, 0, 2130, 1815},
            {"fraSlaveCont", Kind::Frame, "Secondary Controller", 2100, 0, 2050, 1815},
            {"fraSlaveProcess", Kind::Frame, "Secondary Process", 4100, 0, 2050, 1815},
            {"fraPrinter", Kind::Frame, "Printer", 3510, 3615, 4695, 2055},
            // Controller panel.
            {"txtSetPoint", Kind::Box, "70", 135, 580, 520, 280},
            {"txtContGain", Kind::Box, "0.5", 1560, 440, 520, 280},
            {"txtContPB", Kind::Box, "200", 1560, 720, 520, 280},
            {"txtContResTime", Kind::Box, "2", 2500, 440, 520, 280},
            {"txtContResAct", Kind::Box, "0.5", 2500, 720, 520, 280},
            {"txtContDeriv", Kind::Box, "0", 1395, 1485, 520, 280},
            {"txtFilter", Kind::Box, "0", 2535, 1485, 400, 285},
            {"optContAuto", Kind::Option, "Auto", 120, 1000, 735, 255},
            {"optContMan", Kind::Option, "Manual", 120, 1300, 850, 255},
            {"lblSetPt", Kind::Label, "SetPoint", 0, 300, 735, 195},
            {"lblSpUnits", Kind::Label, "%", 720, 480, 255, 195},
            {"lblContGain", Kind::Label, "Gain", 1560, 240, 495, 255},
            {"lblContGainUnit", Kind::Label, "Kc", 2145, 480, 255, 255},
            {"lblContPropBand", Kind::Label, "Prop Band", 1380, 960, 855, 255},
            {"lblContPBunits", Kind::Label, "%PB", 2100, 750, 390, 240},
            {"lblContResTim", Kind::Label, "Integral", 2400, 240, 735, 255},
            {"lblContRTunits", Kind::Label, "Ti", 3120, 480, 195, 255},
            {"lblContRAunits", Kind::Label, "1/Ti", 3060, 750, 435, 255},
            {"lblContDeriv", Kind::Label, "Derivative", 1230, 1260, 855, 195},
            {"lblContDervUnits", Kind::Label, "Td", 1995, 1410, 285, 255},
            {"lblFilter", Kind::Label, "Filter", 2535, 1275, 435, 195},
            {"lblFilter1", Kind::Label, "Tf", 3060, 1395, 300, 180},
            {"lblAlgoMode", Kind::Label, "Interacting  Algorithm", 3000, 1005, 1095, 390},
            // Manual output and load junction.
            {"txtOutput", Kind::Box, "50", 4335, 150, 520, 285},
            {"lblOutput", Kind::Label, "Manual Output", 4560, 0, 735, 480},
            {"optContAuto1", Kind::Option, "Auto", 135, 1680, 735, 255},
            {"optContMan1", Kind::Option, "Manual", 960, 1695, 975, 255},
            {"lblOutput1", Kind::Label, "Output", 4395, 465, 585, 195},
            {"txtLoadChg", Kind::Box, "0", 4935, 1200, 520, 285},
            {"lblLoadChg", Kind::Label, "Load Change", 4350, 795, 735, 405},
            {"lblLoadChgUnits", Kind::Label, "%", 5455, 1450, 210, 195},
            // Process panel.
            {"txtPlantGain", Kind::Box, "5", 135, 600, 520, 285},
            {"txtPlantDeadTime", Kind::Box, "0.5", 780, 600, 520, 285},
            {"txtPlantLag", Kind::Box, "1", 1485, 600, 520, 285},
            {"txtPlantLag2", Kind::Box, "0", 2160, 585, 520, 285},
            {"txtInteg", Kind::Box, "No", 2910, 585, 435, 285},
            {"txtDampPeriod", Kind::Box, "1", 120, 1080, 520, 285},
            {"txtDampFactor", Kind::Box, "0.1", 1035, 1050, 520, 285},
            {"txtVelocity", Kind::Box, "100", 1800, 1365, 520, 285},
            {"txtExercise", Kind::Box, "0", 105, 1455, 345, 315},
            {"lblPlantGain", Kind::Label, "Gain", 120, 360, 495, 255},
            {"lblDeadTime", Kind::Label, "Dead Time", 780, 120, 615, 435},
            {"lblPlantLag", Kind::Label, "Lag 1", 1500, 360, 495, 255},
            {"lblPlantLag2", Kind::Label, "Lag 2", 2160, 360, 480, 255},
            {"lblInteg", Kind::Label, "Inte- grator", 2820, 120, 555, 435},
            {"lblDampPeriod", Kind::Label, "Damp'g Period", 120, 840, 630, 390},
            {"lblPlantDamp", Kind::Label, "Damp'g Factor", 1080, 840, 615, 375},
            {"lblDeadBand", Kind::Label, "4% Dead Band", 1635, 195, 1200, 225},
            {"lblVelocity", Kind::Label, "Velocity Limiting", 1710, 945, 750, 390},
            {"lblVL", Kind::Label, "%/Time", 2385, 1395, 600, 270},
            {"lblCV", Kind::Label, "Controlled Variable", 2600, 1065, 850, 360},
            {"lblExercise", Kind::Label, "Exercise Number", 600, 1380, 690, 420},
            // Cascade panel.
            {"txtMastSP", Kind::Box, "70", 60, 600, 495, 285},
            {"txtMastKc", Kind::Box, "0.2", 840, 440, 495, 280},
            {"txtMastResTime", Kind::Box, "4", 1450, 440, 495, 280},
            {"txtMastPB", Kind::Box, "500", 840, 720, 495, 285},
            {"txtMastResRate", Kind::Box, "0.25", 1450, 720, 495, 285},
            {"txtMastDeriv", Kind::Box, "0", 840, 1500, 495, 285},
            {"txtMastFilt", Kind::Box, "0", 1450, 1500, 495, 285},
            {"optPrimSL", Kind::Option, "S/L", 20, 1000, 550, 255},
            {"optPrimCas", Kind::Option, "Cas", 20, 1300, 595, 255},
            {"lblMastSP", Kind::Label, "SetPt", 90, 350, 485, 285},
            {"lblMastKc", Kind::Label, "Gain", 860, 195, 495, 255},
            {"lblMastResTime", Kind::Label, "Ti", 1600, 195, 300, 255},
            {"lblMastPB", Kind::Label, "PB", 900, 960, 495, 255},
            {"lblMastResRate", Kind::Label, "1/ Ti", 1400, 975, 495, 255},
            {"lblMastDeriv", Kind::Label, "Deriv", 840, 1270, 450, 220},
            {"lblMastFilt", Kind::Label, "Filter", 1450, 1290, 495, 255},
            {"txtSlaveSP", Kind::Box, "50", 30, 600, 495, 285},
            {"txtSlaveKc", Kind::Box, "2", 790, 440, 495, 280},
            {"txtSlaveResTime", Kind::Box, "2", 1360, 440, 495, 280},
            {"txtSlavePB", Kind::Box, "50", 790, 720, 495, 285},
            {"txtSlaveResRate", Kind::Box, "0.5", 1360, 720, 495, 285},
            {"txtSlaveOut", Kind::Box, "50", 1300, 600, 500, 285},
            {"optSlaveMan", Kind::Option, "Man", 30, 915, 650, 255},
            {"optSlaveAuto", Kind::Option, "Auto", 30, 1155, 680, 255},
            {"optSlaveCas", Kind::Option, "Cascade", 30, 1395, 950, 200},
            {"lblSlaveSP", Kind::Label, "SetPt", 75, 375, 495, 285},
            {"lblSlaveKc", Kind::Label, "Gain", 820, 240, 375, 255},
            {"lblSlaveResTime", Kind::Label, "Ti", 1500, 210, 300, 255},
            {"lblSlavePB", Kind::Label, "PB", 800, 1000, 495, 195},
            {"lblSlaveResRate", Kind::Label, "1/Ti", 1400, 1000, 495, 195},
            {"lblSlaveOut", Kind::Label, "Output", 1220, 240, 700, 255},
            {"txtSlaveDT", Kind::Box, "0.5", 200, 600, 495, 285},
            {"txtSlaveL1", Kind::Box, "1.0", 750, 600, 495, 285},
            {"txtSlaveL2", Kind::Box, "0.0", 1320, 600, 495, 285},
            {"txtSlaveLoad", Kind::Box, "0", 330, 1095, 495, 285},
            {"lblSlaveDT", Kind::Label, "Dead Time", 200, 180, 495, 455},
            {"lblSlaveL1", Kind::Label, "Lag 1", 800, 360, 495, 255},
            {"lblSlaveL2", Kind::Label, "Lag 2", 1340, 360, 450, 255},
            {"lblSlaveLoad", Kind::Label, "Load Change", 900, 1005, 585, 390},
            // The two circles of the diagram.
            {"Shape1", Kind::Shape, "", 4980, 530, 380, 380},
            {"Shape2", Kind::Shape, "", 960, 530, 380, 380},
        };
        for (const Design& d : kControls) {
            FakeControl c;
            c.kind = d.kind;
            c.text = d.text;
            c.rect = {d.left, d.top, d.width, d.height};
            controls_[d.name] = c;
        }
        struct DesignLine {
            const char* name;
            double x1, y1, x2, y2;
        };
        static const DesignLine kLines[] = {
            {"Line14", 600, 720, 960, 720},    {"Line21", 960, 720, 840, 660},
            {"Line28", 840, 780, 960, 720},    {"Line38", 810, 870, 930, 870},
            {"Line39", 870, 810, 870, 930},    {"Line4", 1010, 860, 1280, 590},
            {"Line5", 1010, 590, 1280, 860},   {"Line44", 1150, 1620, 4310, 1620},
            {"Line15", 1150, 915, 1150, 1620}, {"Line29", 1150, 915, 1090, 1035},
            {"Line30", 1150, 915, 1210, 1035}, {"Line42", 1260, 945, 1380, 945},
            {"Line8", 1340, 720, 1560, 720},   {"Line31", 1560, 720, 1440, 660},
            {"Line32", 1440, 780, 1560, 720},  {"Line9", 2000, 720, 2520, 720},
            {"Line10", 3000, 720, 3420, 720},  {"Line11", 3420, 720, 4320, 720},
            {"Line6", 4310, 720, 4980, 720},   {"Line22", 4860, 660, 4980, 720},
            {"Line23", 4860, 780, 4980, 720},  {"Line40", 4740, 840, 4860, 840},
            {"Line41", 4800, 780, 4800, 900},  {"Line12", 5030, 860, 5300, 590},
            {"Line13", 5030, 590, 5300, 860},  {"Line34", 5170, 910, 5170, 1400},
            {"Line35", 5170, 910, 5110, 1030}, {"Line37", 5170, 910, 5230, 1030},
            {"Line33", 5380, 900, 5380, 1020}, {"Line43", 5320, 960, 5440, 960},
            {"Line7", 5360, 720, 6120, 720},   {"Line26", 6000, 660, 6120, 720},
            {"Line27", 6000, 780, 6120, 720},  {"Line3", 9060, 1620, 4200, 1620},
            {"Line16", 0, 720, 150, 720},      {"Line17", 600, 720, 840, 720},
            {"Line18", 1260, 720, 1680, 720},  {"Line19", 1920, 720, 2160, 720},
            {"Line36", 2640, 720, 2920, 720},  {"Line20", 3300, 720, 3660, 720},
            {"Line1", 3660, 720, 3540, 660},   {"Line24", 3660, 720, 3540, 780},
            {"Line25", 3480, 1620, 3480, 720}, {"Line2", 0, 1620, 3480, 1620},
            {"Line45", 540, 720, 2520, 720},   {"Line55", 700, 720, 700, 1620},
            {"Line54", 700, 1620, 2520, 1620}, {"Line46", 0, 720, 2150, 720},
            {"Line51", 700, 950, 700, 720},    {"Line62", 700, 950, 1035, 1500},
            {"Line50", 1035, 1500, 2500, 1500}, {"Line56", 1800, 720, 2460, 720},
            {"Line53", 0, 1620, 2430, 1620},   {"Line47", 0, 720, 2235, 720},
            {"Line48", 1900, 720, 1900, 1500}, {"Line49", 1900, 1500, 0, 1500},
            {"Line63", 100, 720, 100, 1200},   {"Line60", 315, 1200, 100, 1200},
            {"Line52", 2235, 1620, 0, 1620},   {"Line64", 2100, 720, 4150, 720},
            {"Line65", 2100, 1620, 4150, 1620},
        };
        for (const DesignLine& d : kLines) {
            FakeControl c;
            c.kind = Kind::Line;
            c.ends = {d.x1, d.y1, d.x2, d.y2};
            controls_[d.name] = c;
        }
        for (const char* hidden :
             {"fraCascade", "fraPrinter", "txtOutput", "lblOutput", "optContAuto1", "optContMan1",
              "txtDampPeriod", "lblDampPeriod", "txtDampFactor", "lblPlantDamp", "lblDeadBand",
              "lblVelocity", "txtVelocity", "lblVL", "txtSlaveOut", "lblSlaveOut"}) {
            controls_[hidden].visible = false;
        }
        const std::pair<const char*, const char*> kGroups[] = {
            {"optContAuto", "fraController"}, {"optContMan", "fraController"},
            {"optContAuto1", "frmSimMain"},   {"optContMan1", "frmSimMain"},
            {"optSlaveMan", "fraSlaveCont"},  {"optSlaveAuto", "fraSlaveCont"},
            {"optSlaveCas", "fraSlaveCont"},  {"optPrimSL", "fraMaster"},
            {"optPrimCas", "fraMaster"},
        };
        for (const auto& [button, group] : kGroups) controls_[button].group = group;
        for (const char* selected : {"optContAuto", "optContAuto1", "optSlaveCas", "optPrimCas"})
            controls_[selected].selected = true;
        for (const char* menu :
             {"mnuOptions", "mnuOptionsAlgo", "mnuOptionsDeriv", "mnuOptionsCascade",
              "mnuOptionsMaxIter", "mnuMaxIter250", "mnuMaxIter500", "mnuMaxIter1000",
              "mnuMaxIter3000", "mnuMaxIter6000", "mnuMaxTime", "mnuMaxTime25", "mnuMaxTime5",
              "mnuMaxTime1", "mnuMaxtime2", "mnuMaxTime4", "mnuMaxTime10", "mnuOptionsValve",
              "mnuValveDB", "mnuValveVL", "mnuQuad", "mnuOptionsQuad"}) {
            menus_[menu] = FakeMenu{};
        }
        menus_["mnuMaxIter1000"].checked = true;
        menus_["mnuMaxTime1"].checked = true;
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
            if (control.kind == Kind::Option && control.group == chosen.group) control.selected = false;
        }
        chosen.selected = true;
    }
    bool OptionSelected(std::string_view button) const override {
        return Control(button, Kind::Option).selected;
    }
    TwipsRect Geometry(std::string_view name) const override { return Placed(name).rect; }
    void Move(std::string_view name, double left, double top) override {
        FakeControl& control = Placed(name);
        control.rect.Left = left;
        control.rect.Top = top;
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
            if (control.kind == Kind::Option && control.group == group && control.selected) {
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
                   std::to_string(c.rect.Left) + "," + std::to_string(c.rect.Top) + "|" +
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
        EXPECT_EQ(control.kind, kind) << name << " is of another kind";
        return control;
    }
    FakeControl& Placed(std::string_view name) const {
        FakeControl& control = Control(name);
        EXPECT_TRUE(control.kind != Kind::Line) << name << " is a line; it has end points";
        return control;
    }
    FakeMenu& Menu(std::string_view item) const {
        auto found = menus_.find(item);
        if (found != menus_.end()) return found->second;
        ADD_FAILURE() << "no menu item named " << item;
        scratchMenu_ = FakeMenu{};
        return scratchMenu_;
    }

    mutable std::map<std::string, FakeControl, std::less<>> controls_;
    mutable std::map<std::string, FakeMenu, std::less<>> menus_;
    mutable FakeControl scratchControl_;
    mutable FakeMenu scratchMenu_;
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

// Controller Auto and Manual, and the secondary and primary switches of the cascade panel.
#include "FakeModeForm.h"

#include <array>

namespace veltrano::modes::testing {
namespace {

const std::vector<std::string_view> kClosedLoopDiagram{
    "Line25", "Line3",  "Line2",  "Line34", "Line33", "Line35", "Line37", "Line40",
    "Line41", "Line12", "Line13", "Line22", "Line23", "Line43", "Shape1", "Line6"};

using Switches = ModesTest;

TEST_F(Switches, ManualOpensTheLoopAndStartsLineSevenAtTheOutputBox) {
    form.SetText("txtOutput", "63");
    form.SetEnabled("txtOutput", false);
    form.SetText("txtLoadChg", "12");
    modes.SelectSwitch("optContMan");

    EXPECT_EQ(form.SelectedIn("fraController"), "optContMan");
    EXPECT_EQ(form.Text("txtOutput"), "50");
    EXPECT_TRUE(form.Enabled("txtOutput"));
    EXPECT_EQ(form.Text("txtLoadChg"), "0");
    EXPECT_FALSE(form.Visible("fraController"));
    ExpectVisible({"txtOutput", "lblOutput", "optContAuto1", "optContMan1"}, true);
    EXPECT_EQ(form.SelectedIn("frmSimMain"), "optContMan1");
    ExpectVisible({"txtLoadChg", "lblLoadChg", "lblOutput1", "lblCV", "lblLoadChgUnits"}, false);
    ExpectVisible(kClosedLoopDiagram, false);
    const TwipsLine line7 = form.LineEnds("Line7");
    EXPECT_DOUBLE_EQ(line7.X1, 4335 + 520);
    EXPECT_DOUBLE_EQ(line7.Y1, 720);
    EXPECT_DOUBLE_EQ(line7.X2, 6120);
    EXPECT_DOUBLE_EQ(line7.Y2, 720);
}

TEST_F(Switches, AutoClosesTheLoopAndKeepsTheTypedOutput) {
    form.scaleX = 1.25f;
    modes.SelectSwitch("optContMan");
    form.SetText("txtOutput", "63");
    modes.SelectSwitch("optContAuto1");

    EXPECT_TRUE(form.Visible("fraController"));
    ExpectVisible({"txtOutput", "lblOutput", "optContAuto1", "optContMan1"}, false);
    EXPECT_EQ(form.SelectedIn("fraController"), "optContAuto");
    ExpectVisible({"txtLoadChg", "lblLoadChg", "lblOutput1", "lblCV", "lblLoadChgUnits"}, true);
    ExpectVisible(kClosedLoopDiagram, true);
    EXPECT_DOUBLE_EQ(form.LineEnds("Line7").X1, 6700);
    EXPECT_DOUBLE_EQ(form.LineEnds("Line7").X2, 6120);
    EXPECT_EQ(form.Text("txtOutput"), "63");
    EXPECT_EQ(form.Text("txtLoadChg"), "0");
    EXPECT_TRUE(form.Enabled("txtOutput"));

    // Manual again starts from 50.
    modes.SelectSwitch("optContMan");
    EXPECT_EQ(form.Text("txtOutput"), "50");
}

// Which controls each secondary rule shows, as the switch table lists them.
struct SlaveRow {
    const char* control;
    bool man, autoMode, cascade;
};
constexpr std::array<SlaveRow, 27> kSlaveRows{{
    {"fraMaster", false, false, true},
    {"txtSlaveSP", false, true, true},      {"lblSlaveSP", false, true, true},
    {"txtSlaveKc", false, true, true},      {"lblSlaveKc", false, true, true},
    {"txtSlavePB", false, true, true},      {"lblSlavePB", false, true, true},
    {"txtSlaveResTime", false, true, true}, {"lblSlaveResTime", false, true, true},
    {"txtSlaveResRate", false, true, true}, {"lblSlaveResRate", false, true, true},
    {"txtSlaveOut", true, false, false},    {"lblSlaveOut", true, false, false},
    {"txtSlaveLoad", false, true, true},    {"lblSlaveLoad", false, true, true},
    {"Line2", false, false, true},          {"Line25", false, false, true},
    {"Line46", false, true, true},          {"Line48", false, true, true},
    {"Line49", false, true, true},          {"Line50", false, true, true},
    {"Line51", false, true, true},          {"Line52", false, false, true},
    {"Line53", false, false, true},         {"Line56", true, false, false},
    {"Line60", false, true, true},          {"Line62", false, true, true},
}};

struct SlaveCase {
    const char* button;
    bool SlaveRow::*shown;
    const char* slaveSetPoint;  // txtSlaveSP after the rule, starting from "33"
};

class SecondaryRules : public ModesTest, public ::testing::WithParamInterface<SlaveCase> {};

// Each control starts opposite to what the rule should leave, so a rule that skips one fails.
TEST_P(SecondaryRules, SetEveryListedControl) {
    const SlaveCase& c = GetParam();
    for (const SlaveRow& row : kSlaveRows) form.SetVisible(row.control, !(row.*c.shown));
    form.SetText("txtSlaveSP", "33");
    modes.SelectSwitch(c.button);
    EXPECT_EQ(form.SelectedIn("fraSlaveCont"), c.button);
    for (const SlaveRow& row : kSlaveRows) EXPECT_EQ(form.Visible(row.control), row.*c.shown) << row.control;
    EXPECT_EQ(form.Text("txtSlaveSP"), c.slaveSetPoint);
}

INSTANTIATE_TEST_SUITE_P(AllThree, SecondaryRules,
                         ::testing::Values(SlaveCase{"optSlaveMan", &SlaveRow::man, "33"},
                                           SlaveCase{"optSlaveAuto", &SlaveRow::autoMode, "33"},
                                           SlaveCase{"optSlaveCas", &SlaveRow::cascade, "50"}),
                         [](const ::testing::TestParamInfo<SlaveCase>& info) {
                             return std::string(info.param.button);
                         });

TEST_F(Switches, SecondaryManThenCascadeBringsBackPrimaryAndMeasurement) {
    modes.SelectSwitch("optSlaveMan");
    modes.SelectSwitch("optSlaveCas");
    ExpectVisible({"fraMaster", "Line2", "Line25", "Line52", "Line53", "Line48", "Line49"}, true);
    ExpectVisible({"txtSlaveOut", "lblSlaveOut", "Line56"}, false);
    EXPECT_EQ(form.Text("txtSlaveSP"), "50");
}

TEST_F(Switches, PrimarySingleLoopPutsSecondaryInCascadeAndHidesIt) {
    modes.SelectSwitch("optSlaveAuto");
    form.SetText("txtSlaveSP", "33");
    modes.SelectSwitch("optPrimSL");
    EXPECT_EQ(form.SelectedIn("fraMaster"), "optPrimSL");
    EXPECT_EQ(form.SelectedIn("fraSlaveCont"), "optSlaveCas");
    EXPECT_FALSE(form.Visible("fraSlaveCont"));
    EXPECT_TRUE(form.Visible("fraMaster"));
    EXPECT_EQ(form.Text("txtSlaveSP"), "50");
    // Hidden after the secondary rule had shown them.
    ExpectVisible({"Line48", "Line49"}, false);
    ExpectVisible({"Line60", "Line52", "Line53"}, true);

    modes.SelectSwitch("optPrimCas");
    EXPECT_EQ(form.SelectedIn("fraMaster"), "optPrimCas");
    ExpectVisible({"fraSlaveCont", "Line48", "Line49", "Line60"}, true);
}

TEST_F(Switches, SelectingTheSelectedButtonAgainChangesNothing) {
    for (const char* button : {"optSlaveMan", "optSlaveAuto", "optSlaveCas", "optPrimSL",
                               "optPrimCas", "optContMan", "optContAuto1"}) {
        modes.SelectSwitch(button);
        const std::string once = form.Snapshot();
        modes.SelectSwitch(button);
        EXPECT_EQ(form.Snapshot(), once) << button;
    }
}

TEST_F(Switches, UnknownButtonDoesNothing) {
    const std::string before = form.Snapshot();
    modes.SelectSwitch("optNoSuchButton");
    EXPECT_EQ(form.Snapshot(), before);
}

}  // namespace
}  // namespace veltrano::modes::testing

// Installing files through the window's rules: a built-in exercise saved as a file installs
// as typing its number does, and a session puts back its settings, engine state and cases.
#include <gtest/gtest.h>

#include "SessionFixtures.h"

namespace veltrano::session {
namespace {

using testing::Capture;
using testing::FakeHost;
using testing::MakeRuns;

std::unique_ptr<SessionFile> ThroughText(const SessionFile& file) {
    ReadResult read = ReadSessionText(SessionText(file));
    EXPECT_NE(read.File, nullptr) << read.Problem;
    return std::move(read.File);
}

// A window that has been worked: cascade on and off again, the dead band, manual, steps and
// time scale changed, texts typed.
void WorkTheWindow(FakeHost& host) {
    modes::OperatingModes& modes = host.Modes();
    modes.CascadeToggle();
    modes.SelectSwitch("optSlaveMan");
    modes.CascadeToggle();
    modes.DeadBandToggle();
    modes.AlgorithmToggle();
    modes.SelectSwitch("optContMan");
    modes.ChooseStepCount(6000);
    modes.ChooseTimeScale(10);
    host.Form().SetText("txtPlantGain", "9");
    host.Form().SetText("txtVelocity", "30");
}

// Every built-in exercise, written as an exercise file and opened, leaves every control,
// line and menu as typing its number into the exercise box does, from the window as it
// loads and from a worked one, with the same note, check and Reset at the end.
TEST(SessionInstallTest, BuiltInExerciseFilesInstallAsTheirPresets) {
    for (bool worked : {false, true}) {
        for (int number = 0; number <= 18; ++number) {
            SCOPED_TRACE("exercise " + std::to_string(number) + (worked ? " in a worked window" : ""));
            FakeHost typed, opened;
            if (worked) {
                WorkTheWindow(typed);
                WorkTheWindow(opened);
            }
            typed.Form().events.clear();
            opened.Form().events.clear();
            typed.Form().notes.clear();
            // Typed: the number in the exercise box, then its Enter rule installs it.
            typed.Form().SetText("txtExercise", std::to_string(number));
            typed.Modes().SetExercise(number);
            const auto file = ThroughText(BuiltInExerciseFile(number));
            ASSERT_NE(file, nullptr);
            InstallFile(*file, opened);
            EXPECT_EQ(opened.Form().Snapshot(), typed.Form().Snapshot());
            EXPECT_EQ(opened.Form().notes, typed.Form().notes);
            ASSERT_GE(opened.Form().events.size(), 3u);
            const std::vector<std::string> tail(opened.Form().events.end() - 3, opened.Form().events.end());
            EXPECT_EQ(tail, (std::vector<std::string>{"ExNote", "LostFocus", "ResetCases"}));
            EXPECT_EQ(opened.State().Timeline, typed.State().Timeline);
            EXPECT_EQ(opened.State().DeadBand, typed.State().DeadBand);
            ASSERT_TRUE(opened.exercise.has_value());
            EXPECT_EQ(opened.exercise->Explanation, modes::ExercisePresetFor(number).Explanation);
        }
    }
}

TEST(SessionInstallTest, BuiltInExerciseTitlesComeFromTheExercisesMenu) {
    EXPECT_EQ(BuiltInExerciseFile(4).Exercise->Title, "Exercise 4. Basic Closed-Loop Response");
    EXPECT_EQ(BuiltInExerciseFile(10).Exercise->Title, "Exercise 10. Process Gain");
    EXPECT_EQ(BuiltInExerciseFile(0).Exercise->Title, "Exercise 0. Sign-On Settings");
}

// A session puts back every box text and mark as captured, the engine's state and the cases,
// the frames redrawn before the cases are traced; the window it lands in had other settings.
TEST(SessionInstallTest, ASessionPutsBackSettingsStateAndCases) {
    for (bool cascade : {false, true}) {
        SCOPED_TRACE(cascade ? "cascade" : "single loop");
        const auto made = MakeRuns({"0.25", "0.5", "1"}, cascade);
        if (!cascade) made->Marks.DerivOnError = true;
        made->Marks.PrimaryMode = cascade ? PrimaryMode::SL : PrimaryMode::Cas;
        const auto file = ThroughText(*Capture(*made));
        ASSERT_NE(file, nullptr);

        FakeHost host;
        WorkTheWindow(host);
        host.Form().events.clear();
        InstallFile(*file, host);
        for (const entry::BoxFacts& facts : entry::AllBoxes()) {
            EXPECT_EQ(host.Form().Text(facts.name), made->Boxes.Text(facts.box)) << facts.name;
        }
        EXPECT_EQ(host.Form().Checked("mnuOptionsCascade"), cascade);
        EXPECT_EQ(host.Form().Checked("mnuOptionsDeriv"), !cascade);
        EXPECT_FALSE(host.Form().Checked("mnuValveDB"));
        EXPECT_FALSE(host.Form().Checked("mnuOptionsAlgo"));
        EXPECT_TRUE(host.Form().OptionSelected("optContAuto"));
        EXPECT_EQ(host.Form().OptionSelected("optPrimSL"), cascade);
        EXPECT_TRUE(host.Form().Checked("mnuMaxIter1000"));
        EXPECT_TRUE(host.Form().Checked("mnuMaxTime1"));

        const SimulationState& state = host.State();
        EXPECT_EQ(state.Parameters, made->State->Parameters);
        EXPECT_EQ(state.Timeline, made->State->Timeline);
        EXPECT_EQ(state.CaseIndex, made->State->CaseIndex);
        EXPECT_EQ(state.DeadBand, made->State->DeadBand);
        for (int k = 1; k <= kSlotCount; ++k) {
            EXPECT_EQ(state.Store.Slot(k).Filled, made->State->Store.Slot(k).Filled);
            EXPECT_EQ(state.Store.Slot(k).CasePV, made->State->Store.Slot(k).CasePV);
        }
        const auto& events = host.Form().events;
        ASSERT_GE(events.size(), 2u);
        EXPECT_EQ(events[events.size() - 2], "RedrawFrames");
        EXPECT_EQ(events.back(), "TraceStoredCases");
        EXPECT_TRUE(host.Form().notes.empty()) << "a session shows no exercise note";
        EXPECT_FALSE(host.exercise.has_value());
    }
}

// A session captured from the state installed gives the same file again.
TEST(SessionInstallTest, CapturingAnInstalledSessionGivesTheSameFile) {
    const auto made = MakeRuns({"0.1", "0.3", "0.6", "1.1"});
    const std::string text = SessionText(*Capture(*made));
    FakeHost host;
    InstallFile(*ThroughText(*Capture(*made)), host);
    entry::TextForm boxes(false, false);
    for (const entry::BoxFacts& facts : entry::AllBoxes()) boxes.SetText(facts.box, host.Form().Text(facts.name));
    RunOptions marks;
    EXPECT_EQ(SessionText(*CaptureSession(marks, boxes, host.State(), host.background, host.exercise)), text);
}

}  // namespace
}  // namespace veltrano::session

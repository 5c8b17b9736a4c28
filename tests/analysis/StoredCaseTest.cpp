// The case store read as loops: which loop each slot is, what disturbs it, the rows' names
// and what changed since the run before, over sequences of the engine's own runs.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "RunDriver.h"
#include "StartValues.h"
#include "StoredCase.h"

namespace veltrano::analysis {
namespace {

class StoredCaseRows : public ::testing::Test {
protected:
    void SetUp() override { state->Parameters = entry::FirstRunParameters(); }
    int Run() { return RunCase(*state, options); }
    std::vector<StoredCaseRow> Rows() const {
        return analysis::StoredCaseRows(state->Store, state->CaseIndex);
    }

    std::unique_ptr<SimulationState> state = std::make_unique<SimulationState>();
    RunOptions options;
};

TEST_F(StoredCaseRows, EmptyStoreHasNoRows) {
    EXPECT_TRUE(Rows().empty());
    Run();
    ResetCases(*state);
    EXPECT_TRUE(Rows().empty()) << "Reset empties every slot";
    EXPECT_FALSE(LoopViewOfSlot(state->Store, 0));
    EXPECT_FALSE(LoopViewOfSlot(state->Store, 5));
}

TEST_F(StoredCaseRows, ExerciseFourGainsThenAFifthRun) {
    LoopParameters& p = state->Parameters;
    p.ContResTime = kIntegralOff;
    p.PlantGain = 2;
    p.PlantLag = 0.5;
    for (double gain : {0.1, 0.3, 0.6, 1.1}) {
        p.ContGain = gain;
        Run();
    }
    auto rows = Rows();
    ASSERT_EQ(rows.size(), 4u);
    const char* changed[] = {"", "Gain 0.1 → 0.3", "Gain 0.3 → 0.6", "Gain 0.6 → 1.1"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(rows[i].Slot, i + 1);
        EXPECT_EQ(rows[i].Name, "Case" + std::to_string(i + 1));
        EXPECT_EQ(rows[i].Changed, changed[i]);
        EXPECT_EQ(rows[i].Figures.Kind, Disturbance::SetPointStep);
    }
    // The offset of proportional control: 20 / (1 + 2 Kc) for the settled cases.
    EXPECT_NEAR(*rows[0].Figures.Offset, 20 / 1.2, 1e-3);
    EXPECT_FALSE(*rows[3].Figures.Settled) << "gain 1.1 still swings at the end";

    // A fifth run goes into slot 1 and is compared with the run in slot 4; slot 2 now holds
    // the oldest run.
    p.ContGain = 0.2;
    p.PlantLag = 1;
    Run();
    rows = Rows();
    EXPECT_EQ(rows[0].Changed, "Gain 1.1 → 0.2, Lag 1 0.5 → 1");
    EXPECT_EQ(rows[1].Changed, "");
}

TEST_F(StoredCaseRows, ManualRunIsAnOpenLoopStep) {
    options.ManualMode = true;
    state->Parameters.ManualOutput = 60;
    Run();
    const auto rows = Rows();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].Figures.Kind, Disturbance::ManualStep);
    EXPECT_FALSE(rows[0].Figures.Offset);
    EXPECT_TRUE(rows[0].Figures.RiseTime);
}

struct CascadeCase {
    const char* name;
    SlaveMode slave;
    PrimaryMode primary;
    Disturbance primaryKind;
    bool primaryClosed;
    Disturbance secondaryKind;
    bool secondaryClosed;
};

class CascadeSlots : public StoredCaseRows,
                     public ::testing::WithParamInterface<CascadeCase> {};

TEST_P(CascadeSlots, EachLoopReadAsItRan) {
    const CascadeCase c = GetParam();
    options.Cascade = true;
    options.SlaveMode = c.slave;
    options.PrimaryMode = c.primary;
    LoopParameters& p = state->Parameters;
    p.SetPoint = 50;
    p.SlaveSP = 50;
    p.SlaveLoad = 10;
    Run();
    Run();
    const auto rows = Rows();
    ASSERT_EQ(rows.size(), 4u) << c.name;
    const char* names[] = {"Case1 primary", "Case1 secondary", "Case2 primary",
                           "Case2 secondary"};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(rows[i].Name, names[i]) << c.name;
    EXPECT_EQ(rows[0].Figures.Kind, c.primaryKind) << c.name;
    EXPECT_EQ(rows[0].Figures.Offset.has_value(), c.primaryClosed) << c.name;
    EXPECT_EQ(rows[1].Figures.Kind, c.secondaryKind) << c.name;
    EXPECT_EQ(rows[1].Figures.Offset.has_value(), c.secondaryClosed) << c.name;
    EXPECT_EQ(rows[1].Changed, "") << "a secondary row is the same run as the row above";
    EXPECT_EQ(rows[2].Changed, "") << "nothing changed between the two runs";
    EXPECT_EQ(rows[2].CaseNumber, 2);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, CascadeSlots,
    ::testing::Values(
        CascadeCase{"cascade", SlaveMode::Cascade, PrimaryMode::Cas, Disturbance::LoadChange,
                    true, Disturbance::LoadChange, true},
        CascadeCase{"secondary auto", SlaveMode::Auto, PrimaryMode::Cas,
                    Disturbance::LoadChange, false, Disturbance::LoadChange, true},
        CascadeCase{"secondary manual", SlaveMode::Man, PrimaryMode::Cas,
                    Disturbance::LoadChange, false, Disturbance::LoadChange, false},
        CascadeCase{"single loop bypass", SlaveMode::Cascade, PrimaryMode::SL,
                    Disturbance::LoadChange, true, Disturbance::LoadChange, false}),
    [](const auto& info) {
        std::string name = info.param.name;
        for (char& ch : name) {
            if (ch == ' ') ch = '_';
        }
        return name;
    });

TEST_F(StoredCaseRows, SecondaryInCascadeFollowsThePrimaryOutput) {
    options.Cascade = true;
    state->Parameters.SetPoint = 60;  // the primary steps its set point; no load
    state->Parameters.SlaveSP = 50;
    const int k = Run();
    const auto secondary = LoopViewOfSlot(state->Store, k + 1);
    ASSERT_TRUE(secondary);
    ASSERT_EQ(secondary->SetPointTrack.size(), secondary->Measurement.size());
    EXPECT_EQ(secondary->SetPointTrack.data(), state->Store.Slot(k).CaseOut.data());
    const CaseFigures f = ComputeFigures(*secondary);
    EXPECT_EQ(f.Kind, Disturbance::SetPointStep);
    // Offset: the primary's last output minus the secondary's last measurement.
    const std::size_t n = secondary->Measurement.size() - 1;
    EXPECT_DOUBLE_EQ(*f.Offset, secondary->SetPointTrack[n] - secondary->Measurement[n]);
}

TEST_F(StoredCaseRows, ValuesAtATimeAsTheChartsTraceThem) {
    Run();
    state->Parameters.ContGain = 1;
    Run();
    const SimulationState& s = *state;
    // Time 1.005 lies halfway between the cells at 1 and 1.01 (cells 101 and 102).
    auto halfway = [](const Series& cells) { return (cells[101] + cells[102]) / 2; };
    const auto measured = StoredValuesAt(s.Store, StoredSeries::Measurement, 1.005);
    ASSERT_EQ(measured.size(), 2u);
    EXPECT_EQ(measured[1].Slot, 2);
    EXPECT_NEAR(measured[1].Value, halfway(s.Store.Slot(2).CasePV), 1e-9);
    const auto output = StoredValuesAt(s.Store, StoredSeries::Output, 1.005);
    EXPECT_NEAR(output[0].Value, halfway(s.Store.Slot(1).CaseOut), 1e-9);
    EXPECT_TRUE(StoredValuesAt(s.Store, StoredSeries::Output, 9.995).empty()) << "past the last cell";
    EXPECT_TRUE(StoredValuesAt(s.Store, StoredSeries::Output, -0.1).empty());

    // In cascade under S/L the output chart has no secondary trace, so no secondary value.
    ResetCases(*state);
    options.Cascade = true;
    options.PrimaryMode = PrimaryMode::SL;
    Run();
    EXPECT_EQ(StoredValuesAt(s.Store, StoredSeries::Measurement, 1).size(), 2u);
    EXPECT_EQ(StoredValuesAt(s.Store, StoredSeries::Output, 1).size(), 1u);
}

}  // namespace
}  // namespace veltrano::analysis

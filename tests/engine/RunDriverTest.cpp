// The run driver: the slot sequence, what a case stores and what Reset clears.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "CaseFiling.h"
#include "EngineTestSupport.h"
#include "RunDriver.h"

namespace veltrano {
namespace {

TEST(NextCaseSlot, SingleLoopAndCascadeSequences) {
    struct Case { int caseIndex; bool cascade; int slot; };
    const Case cases[] = {{0, false, 1}, {1, false, 2}, {2, false, 3}, {3, false, 4},
                          {4, false, 1}, {0, true, 1},  {1, true, 3},  {3, true, 1},
                          {2, true, 1},  {4, true, 1}};
    for (const Case& c : cases) {
        EXPECT_EQ(NextCaseSlot(c.caseIndex, c.cascade), c.slot) << c.caseIndex << " " << c.cascade;
    }
}

TEST(RunCaseSlots, FiveSingleLoopRunsWrapToSlotOne) {
    auto state = test_support::MakeStartupState();
    std::vector<int> slots;
    for (int run = 0; run < 5; ++run) slots.push_back(RunCase(*state, RunOptions{}));
    EXPECT_EQ(slots, (std::vector<int>{1, 2, 3, 4, 1}));
    EXPECT_EQ(state->CaseIndex, 1);
}

TEST(RunCaseSlots, CascadeRunsFillPairs) {
    auto state = test_support::MakeStartupState();
    const RunOptions options = test_support::CascadeOptions(SlaveMode::Cascade);
    std::vector<int> slots;
    for (int run = 0; run < 3; ++run) slots.push_back(RunCase(*state, options));
    EXPECT_EQ(slots, (std::vector<int>{1, 3, 1}));
}

class CaseRecordFiling : public ::testing::Test {
protected:
    void SetUp() override {
        state = test_support::MakeStartupState();
        LoopParameters& p = state->Parameters;
        p.SetPoint = 65;
        p.ContGain = 1.5;
        p.ContResTime = 3;
        p.ContDeriv = 0.2;
        p.FilterTime = 0.1;
        p.ManualOutput = 55;
        p.LoadChg = 5;
        p.PlantGain = 2;
        p.PlantDeadTime = 0.4;
        p.PlantLag = 1.5;
        p.PlantLag2 = 0.5;
        p.DampFactor = 0.3;
        p.DampPeriod = 2;
        p.SlaveKc = 3;
        p.SlaveResTime = 4;
        p.SlaveSP = 45;
        p.SlaveDT = 0.2;
        p.SlaveL1 = 0.7;
        p.SlaveL2 = 0.3;
        p.SlaveLoad = -5;
    }

    // Marks every field of a slot so that untouched fields can be told apart.
    static void Mark(CaseRecord& slot) {
        slot.ContGain = slot.ContResTime = slot.ContDeriv = slot.FilterTime = 9;
        slot.ManualOutput = slot.LoadChg = slot.SetPoint = slot.PlantDeadTime = 9;
        slot.PlantLag = slot.PlantLag2 = slot.PlantGain = slot.DampFactor = slot.DampPeriod = 9;
        slot.Quadratic = slot.Noninteracting = slot.DerivOnError = true;
        slot.Integrator = slot.VelocityLimiting = true;
        slot.DeadBandWidth = 9;
        slot.StepCount = 9;
        slot.SlaveKc = slot.SlaveResTime = slot.SlaveSP = slot.SlaveDT = 9;
        slot.SlaveL1 = slot.SlaveL2 = slot.SlaveLoad = 9;
        slot.PrimCas = slot.PrimSL = slot.SlaveMan = slot.SlaveAuto = slot.SlaveCas = true;
        slot.CasePV.fill(9);
        slot.CaseOut.fill(9);
    }

    std::unique_ptr<SimulationState> state;
};

TEST_F(CaseRecordFiling, ASingleLoopCaseStoresTheSnapshotWithReversedGain) {
    Mark(state->Store.Slot(1));
    SwitchDeadBandOn(state->DeadBand);
    RunOptions options;
    options.DeadBand = true;
    options.DerivOnError = true;
    ASSERT_EQ(RunCase(*state, options), 1);
    const CaseRecord& slot = state->Store.Slot(1);
    EXPECT_EQ(slot.ContGain, -1.5);
    EXPECT_EQ(slot.ContResTime, 3);
    EXPECT_EQ(slot.ContDeriv, 0.2);
    EXPECT_EQ(slot.FilterTime, 0.1);
    EXPECT_EQ(slot.ManualOutput, 55);
    EXPECT_EQ(slot.LoadChg, 5);
    EXPECT_EQ(slot.SetPoint, 65);
    EXPECT_EQ(slot.PlantDeadTime, 0.4);
    EXPECT_EQ(slot.PlantLag, 1.5);
    EXPECT_EQ(slot.PlantLag2, 0.5);
    EXPECT_EQ(slot.PlantGain, 2);
    EXPECT_EQ(slot.DampFactor, 0);  // the quadratic is off
    EXPECT_EQ(slot.DampPeriod, 0);
    EXPECT_FALSE(slot.Quadratic);
    EXPECT_FALSE(slot.Noninteracting);
    EXPECT_TRUE(slot.DerivOnError);
    EXPECT_FALSE(slot.Integrator);  // an earlier case's true is overwritten
    EXPECT_FALSE(slot.VelocityLimiting);
    EXPECT_EQ(slot.DeadBandWidth, 4);
    EXPECT_EQ(slot.StepCount, 1000);
    // The cascade fields are left alone by a single-loop case.
    EXPECT_EQ(slot.SlaveKc, 9);
    EXPECT_EQ(slot.SlaveLoad, 9);
    EXPECT_TRUE(slot.PrimCas);
    EXPECT_TRUE(slot.SlaveCas);
    // Cell 0 is 50, cells 1..N the run's series, cells above N untouched.
    EXPECT_EQ(slot.CasePV[0], 50);
    EXPECT_EQ(slot.CaseOut[0], 50);
    for (int i = 1; i <= 1000; ++i) {
        ASSERT_EQ(slot.CasePV[i], state->History.ProcessPV[i]) << i;
        ASSERT_EQ(slot.CaseOut[i], state->History.ContOut[i]) << i;
    }
    EXPECT_EQ(slot.CasePV[1001], 9);
}

TEST_F(CaseRecordFiling, AQuadraticCaseStoresTheDampingAndTheLagsAsTheyStand) {
    RunOptions options;
    options.Quadratic = true;
    RunCase(*state, options);
    const CaseRecord& slot = state->Store.Slot(1);
    EXPECT_EQ(slot.DampFactor, 0.3);
    EXPECT_EQ(slot.DampPeriod, 2);
    EXPECT_TRUE(slot.Quadratic);
    EXPECT_EQ(slot.PlantLag, 1.5);
    EXPECT_EQ(slot.PlantLag2, 0.5);
    EXPECT_EQ(slot.DeadBandWidth, 0);
}

TEST_F(CaseRecordFiling, ACascadeCaseFillsTwoSlotsAndTouchesLittleOfTheSecond) {
    Mark(state->Store.Slot(2));
    ASSERT_EQ(RunCase(*state, test_support::CascadeOptions(SlaveMode::Auto)), 1);
    const CaseRecord& primary = state->Store.Slot(1);
    EXPECT_EQ(primary.ContGain, -1.5);
    EXPECT_EQ(primary.SlaveKc, -3);
    EXPECT_EQ(primary.SlaveResTime, 4);
    EXPECT_EQ(primary.SlaveSP, 45);
    EXPECT_EQ(primary.SlaveDT, 0.2);
    EXPECT_EQ(primary.SlaveL1, 0.7);
    EXPECT_EQ(primary.SlaveL2, 0.3);
    EXPECT_EQ(primary.SlaveLoad, -5);
    EXPECT_TRUE(primary.PrimCas);
    EXPECT_FALSE(primary.PrimSL);
    EXPECT_FALSE(primary.SlaveMan);
    EXPECT_TRUE(primary.SlaveAuto);
    EXPECT_FALSE(primary.SlaveCas);

    const CaseRecord& secondary = state->Store.Slot(2);
    EXPECT_EQ(secondary.StepCount, 1000);
    EXPECT_EQ(secondary.CasePV[0], 50);
    EXPECT_EQ(secondary.CaseOut[0], 50);
    for (int i = 1; i <= 1000; ++i) {
        ASSERT_EQ(secondary.CasePV[i], state->History.SlavePV[i]) << i;
        ASSERT_EQ(secondary.CaseOut[i], state->History.SlaveContOut[i]) << i;
    }
    EXPECT_EQ(secondary.CasePV[1001], 9);
    EXPECT_EQ(secondary.ContGain, 9);
    EXPECT_EQ(secondary.SetPoint, 9);
    EXPECT_EQ(secondary.SlaveKc, 9);
    EXPECT_EQ(secondary.DeadBandWidth, 9);
    EXPECT_TRUE(secondary.Quadratic);
    EXPECT_TRUE(secondary.PrimSL);
}

TEST_F(CaseRecordFiling, ResetClearsTheSnapshotAndKeepsTheRest) {
    const RunOptions cascade = test_support::CascadeOptions(SlaveMode::Man, PrimaryMode::Cas);
    RunCase(*state, cascade);
    RunOptions options;
    options.Integrator = true;
    options.Noninteracting = true;
    RunCase(*state, options);  // slot 2, after the cascade pair 1-2
    SwitchDeadBandOn(state->DeadBand);
    state->DeadBand.DeadBandUpper = 61;
    state->DeadBand.ValveMemory = 59;
    const auto before = std::make_unique<CaseStore>(state->Store);

    ResetCases(*state);
    EXPECT_EQ(state->CaseIndex, 0);
    EXPECT_EQ(state->DeadBand.ValveMemory, 50);
    EXPECT_EQ(state->DeadBand.DeadBandUpper, 61);
    EXPECT_EQ(state->DeadBand.DeadBandWidth, 4);
    for (int k = 1; k <= kSlotCount; ++k) {
        const CaseRecord& slot = state->Store.Slot(k);
        const CaseRecord& old = before->Slot(k);
        EXPECT_EQ(slot.ContGain, 0) << k;
        EXPECT_EQ(slot.ContResTime, 0);
        EXPECT_EQ(slot.ContDeriv, 0);
        EXPECT_EQ(slot.FilterTime, 0);
        EXPECT_EQ(slot.ManualOutput, 0);
        EXPECT_EQ(slot.LoadChg, 0);
        EXPECT_EQ(slot.SetPoint, 0);
        EXPECT_EQ(slot.PlantDeadTime, 0);
        EXPECT_EQ(slot.PlantLag, 0);
        EXPECT_EQ(slot.PlantLag2, 0);
        EXPECT_EQ(slot.PlantGain, 0);
        EXPECT_EQ(slot.DampFactor, 0);
        EXPECT_EQ(slot.DampPeriod, 0);
        EXPECT_EQ(slot.DeadBandWidth, 0);
        EXPECT_EQ(slot.StepCount, 1);
        EXPECT_FALSE(slot.PrimCas || slot.PrimSL || slot.SlaveMan || slot.SlaveAuto || slot.SlaveCas);
        EXPECT_EQ(slot.Quadratic, old.Quadratic);
        EXPECT_EQ(slot.Noninteracting, old.Noninteracting);
        EXPECT_EQ(slot.DerivOnError, old.DerivOnError);
        EXPECT_EQ(slot.Integrator, old.Integrator);
        EXPECT_EQ(slot.VelocityLimiting, old.VelocityLimiting);
        EXPECT_EQ(slot.SlaveKc, old.SlaveKc);
        EXPECT_EQ(slot.SlaveResTime, old.SlaveResTime);
        EXPECT_EQ(slot.SlaveSP, old.SlaveSP);
        EXPECT_EQ(slot.SlaveDT, old.SlaveDT);
        EXPECT_EQ(slot.SlaveL1, old.SlaveL1);
        EXPECT_EQ(slot.SlaveL2, old.SlaveL2);
        EXPECT_EQ(slot.SlaveLoad, old.SlaveLoad);
        EXPECT_EQ(slot.CasePV, old.CasePV);
        EXPECT_EQ(slot.CaseOut, old.CaseOut);
    }
    EXPECT_TRUE(state->Store.Slot(2).Integrator);
    EXPECT_EQ(state->Store.Slot(1).SlaveKc, -3);
}

TEST(RunCaseResult, ReturnsThePrimarySlotAndAdvancesTheCaseIndex) {
    auto state = test_support::MakeStartupState();
    EXPECT_EQ(RunCase(*state, RunOptions{}), 1);
    EXPECT_EQ(state->CaseIndex, 1);
    ResetCases(*state);
    EXPECT_EQ(RunCase(*state, test_support::CascadeOptions(SlaveMode::Cascade)), 1);
    EXPECT_EQ(RunCase(*state, test_support::CascadeOptions(SlaveMode::Cascade)), 3);
    EXPECT_EQ(state->CaseIndex, 3);
}

}  // namespace
}  // namespace veltrano

// Filing a run in the case store.
#include "CaseFiling.h"

#include <algorithm>

namespace veltrano {

namespace {

void CopySeries(Series& target, const Series& source, int lastCell) {
    target[0] = 50;
    std::copy(source.begin() + 1, source.begin() + lastCell + 1, target.begin() + 1);
}

}  // namespace

int NextCaseSlot(int caseIndex, bool cascade) {
    int k = caseIndex + 1;
    if (k > kSlotCount) k = 1;
    if (cascade && k != 1) {
        k = k + 1;
        if (k > 3) k = 1;
    }
    return k;
}

void FileCase(CaseStore& store, int k, const LoopParameters& parameters,
              const RunOptions& options, int deadBandWidth, double stepCount, int lastCell,
              const RunHistory& history) {
    CaseRecord& slot = store.Slot(k);
    slot.ContGain = -parameters.ContGain;
    slot.ContResTime = parameters.ContResTime;
    slot.ContDeriv = parameters.ContDeriv;
    slot.FilterTime = parameters.FilterTime;
    slot.ManualOutput = parameters.ManualOutput;
    slot.LoadChg = parameters.LoadChg;
    slot.SetPoint = parameters.SetPoint;
    slot.PlantDeadTime = parameters.PlantDeadTime;
    slot.PlantLag = parameters.PlantLag;
    slot.PlantLag2 = parameters.PlantLag2;
    slot.PlantGain = parameters.PlantGain;
    slot.DampFactor = options.Quadratic ? parameters.DampFactor : 0;
    slot.DampPeriod = options.Quadratic ? parameters.DampPeriod : 0;
    slot.Quadratic = options.Quadratic;
    slot.Noninteracting = options.Noninteracting;
    slot.DerivOnError = options.DerivOnError;
    slot.Integrator = options.Integrator;
    slot.VelocityLimiting = options.VelocityLimiting;
    slot.DeadBandWidth = deadBandWidth;
    slot.StepCount = stepCount;
    if (options.Cascade) {
        slot.SlaveKc = -parameters.SlaveKc;
        slot.SlaveResTime = parameters.SlaveResTime;
        slot.SlaveSP = parameters.SlaveSP;
        slot.SlaveDT = parameters.SlaveDT;
        slot.SlaveL1 = parameters.SlaveL1;
        slot.SlaveL2 = parameters.SlaveL2;
        slot.SlaveLoad = parameters.SlaveLoad;
        slot.PrimCas = options.PrimaryMode == PrimaryMode::Cas;
        slot.PrimSL = options.PrimaryMode == PrimaryMode::SL;
        slot.SlaveMan = options.SlaveMode == SlaveMode::Man;
        slot.SlaveAuto = options.SlaveMode == SlaveMode::Auto;
        slot.SlaveCas = options.SlaveMode == SlaveMode::Cascade;
    }
    CopySeries(slot.CasePV, history.ProcessPV, lastCell);
    CopySeries(slot.CaseOut, history.ContOut, lastCell);
    if (options.Cascade) {
        CaseRecord& secondary = store.Slot(k + 1);
        secondary.StepCount = stepCount;
        CopySeries(secondary.CasePV, history.SlavePV, lastCell);
        CopySeries(secondary.CaseOut, history.SlaveContOut, lastCell);
    }
}

void ClearCases(CaseStore& store) {
    for (CaseRecord& slot : store.Slots) {
        slot.ContGain = 0;
        slot.ContResTime = 0;
        slot.ContDeriv = 0;
        slot.FilterTime = 0;
        slot.ManualOutput = 0;
        slot.LoadChg = 0;
        slot.SetPoint = 0;
        slot.PlantDeadTime = 0;
        slot.PlantLag = 0;
        slot.PlantLag2 = 0;
        slot.PlantGain = 0;
        slot.DampFactor = 0;
        slot.DampPeriod = 0;
        slot.DeadBandWidth = 0;
        slot.StepCount = 1;
        slot.PrimCas = false;
        slot.PrimSL = false;
        slot.SlaveMan = false;
        slot.SlaveAuto = false;
        slot.SlaveCas = false;
    }
}

}  // namespace veltrano

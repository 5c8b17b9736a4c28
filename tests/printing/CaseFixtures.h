// Case stores for the printing tests, filled the way a run files its cases.
#pragma once

#include <memory>

#include "CaseStore.h"
#include "LoopParameters.h"
#include "ReportSource.h"

namespace veltrano::printing::testing {

// The start-up parameters of the window as a run stores them: gain with its sign reversed,
// both series starting at 50 and rising towards the set point.
inline CaseRecord StartUpCase(int steps = 1000) {
    CaseRecord r;
    r.ContGain = -0.5;
    r.ContResTime = 2;
    r.ContDeriv = 0;
    r.FilterTime = 0;
    r.ManualOutput = 50;
    r.LoadChg = 0;
    r.SetPoint = 70;
    r.PlantDeadTime = 0.5;
    r.PlantLag = 1;
    r.PlantLag2 = 0;
    r.PlantGain = 5;
    r.StepCount = steps;
    for (int p = 0; p <= steps; ++p) {
        const auto cell = static_cast<std::size_t>(p);
        r.CasePV[cell] = 50 + 20.0 * p / steps;
        r.CaseOut[cell] = 50 + 10.0 * p / steps;
    }
    return r;
}

// The second slot of a cascade run: only the step count and the series are written.
inline void FileSecondaryLoop(CaseRecord& slot, int steps) {
    slot.StepCount = steps;
    for (int p = 0; p <= steps; ++p) {
        const auto cell = static_cast<std::size_t>(p);
        slot.CasePV[cell] = 50 + 5.0 * p / steps;
        slot.CaseOut[cell] = 50 - 5.0 * p / steps;
    }
}

inline CaseRecord CascadeCase(int steps = 1000) {
    CaseRecord r = StartUpCase(steps);
    r.SlaveKc = -2;
    r.SlaveResTime = 1;
    r.SlaveSP = 50;
    r.SlaveDT = 0.1;
    r.SlaveL1 = 0.5;
    r.SlaveL2 = 0;
    r.SlaveLoad = 10;
    r.PrimCas = true;
    r.SlaveCas = true;
    return r;
}

// About 400 kB: kept on the heap.
inline std::unique_ptr<CaseStore> EmptyStore() { return std::make_unique<CaseStore>(); }

inline ReportSource SourceFor(const CaseStore& store, int caseIndex, bool cascade = false,
                              float timeScale = 1.0f, double totalTime = 10) {
    return ReportSource{&store, caseIndex, cascade, totalTime, timeScale};
}

}  // namespace veltrano::printing::testing

// Four case slots: each run's parameter snapshot and its measurement and output series.
#pragma once

#include <array>

#include "RunHistory.h"

namespace veltrano {

// A slot whose ContGain is 0 holds no case. The two gains are stored with their signs
// reversed; every reader reverses them again.
struct CaseRecord {
    double ContGain = 0;
    double ContResTime = 0;
    double ContDeriv = 0;
    double FilterTime = 0;
    double ManualOutput = 0;
    double LoadChg = 0;
    double SetPoint = 0;
    double PlantDeadTime = 0;
    double PlantLag = 0;
    double PlantLag2 = 0;
    double PlantGain = 0;
    double DampFactor = 0;
    double DampPeriod = 0;
    bool Quadratic = false;
    bool Noninteracting = false;
    bool DerivOnError = false;
    bool Integrator = false;
    bool VelocityLimiting = false;
    int DeadBandWidth = 0;
    double StepCount = 1;
    double SlaveKc = 0;
    double SlaveResTime = 0;
    double SlaveSP = 0;
    double SlaveDT = 0;
    double SlaveL1 = 0;
    double SlaveL2 = 0;
    double SlaveLoad = 0;
    bool PrimCas = false;
    bool PrimSL = false;
    bool SlaveMan = false;
    bool SlaveAuto = false;
    bool SlaveCas = false;
    Series CasePV{};
    Series CaseOut{};
};

inline constexpr int kSlotCount = 4;

struct CaseStore {
    std::array<CaseRecord, kSlotCount> Slots{};

    // Slots are numbered 1 to 4.
    CaseRecord& Slot(int k) { return Slots.at(static_cast<std::size_t>(k - 1)); }
    const CaseRecord& Slot(int k) const { return Slots.at(static_cast<std::size_t>(k - 1)); }
};

}  // namespace veltrano

// The run series as CSV (the last run) and JSON (every run).
#pragma once

#include <ostream>
#include <vector>

#include "RunHistory.h"
#include "SimRunner.h"

namespace veltrano::tools {

// The header "cell,StepTime,ProcessPV,...,SlaveLag2Out" and one row per cell 0..lastCell.
void WriteCsv(std::ostream& out, const RunHistory& history, int lastCell);

// {"runs":[{"CaseIndex":..,"TotalTime":..,"TimeStep":..,"Tau":..,"StepCount":..,
// "series":{"StepTime":[..],...}},...]}; the runs must carry their series.
void WriteJson(std::ostream& out, const std::vector<RunRecord>& runs);

}  // namespace veltrano::tools

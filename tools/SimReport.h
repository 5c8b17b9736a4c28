// veltrano-sim --report: the printed report of the case store as a PDF file, drawn by the
// report module, which the program loads only when a report is asked for.
#pragma once

#include <string>

#include "CaseFigures.h"
#include "SimulationState.h"

namespace veltrano::tools {

// What the report holds besides its page: the case figures on a second page, at a band.
struct ReportPages {
    bool Figures = false;
    double SettlingBand = analysis::kDefaultSettlingBand;
};

// Loads the report module from the program's own folder and has it write the report of
// state's case store to path. Returns false with the reason in error: the module's, or why
// the module could not be loaded.
bool WriteSimReport(const std::string& path, const SimulationState& state, bool cascade,
                    const ReportPages& pages, std::string& error);

}  // namespace veltrano::tools

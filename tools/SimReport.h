// veltrano-sim --report: the printed report of the case store as a PDF file.
#pragma once

#include <string>

#include "SimulationState.h"

namespace veltrano::tools {

// Writes the one-page report of state's case store to path. Starts Qt's GUI layer on the
// offscreen platform for the fonts and the PDF writer, and stops it again; needs no display.
// Returns false with the reason in error.
bool WriteSimReport(const std::string& path, const SimulationState& state, bool cascade,
                    std::string& error);

}  // namespace veltrano::tools

// The report module of veltrano-sim: the one function the program looks up in it once it has
// loaded the module for --report. The module links Qt's GUI layer; the program links no Qt.
#pragma once

#include <cstddef>

#include "SimulationState.h"

// The module's file, beside the program, and the name of its function.
inline constexpr const char* kReportModuleFile = "veltrano-sim-report.so";
inline constexpr const char* kReportFunctionName = "veltrano_sim_write_report";

// Writes the report of state's case store to path (its bytes as given) as a PDF: the printed
// page, and with figuresPage a second page with the case figures at the settling band (a
// fraction). stateSize is sizeof(SimulationState) in the program, so that a module of another
// build is refused. Returns 1 when the report is written; 0 with the reason, one line without a
// final full stop, in error (at most errorSize bytes with the terminating zero).
extern "C" {
using VeltranoWriteReport = int (*)(const char* path, const veltrano::SimulationState* state,
                                    int cascade, int figuresPage, double settlingBand,
                                    std::size_t stateSize, char* error, std::size_t errorSize);
}

// The second file of "Export Cases as CSV...": a row per exported case with the settings it
// ran with and its learning figures, for a spreadsheet or pandas.
#pragma once

#include <string>

#include "ReportSource.h"

namespace veltrano::printing {

// Beside "cases.csv", "cases-figures.csv"; a name without ".csv" gets "-figures.csv" added.
std::string FiguresCsvPathFor(const std::string& seriesPath);

// The header Case,Slot,Loop, the LoopParameters fields by name, the options by name (true
// or false), SlaveMode, PrimaryMode, StepCount, TotalTime, TimeStep, ValveStart (the valve
// position the run began at), SettlingBand (the fraction the figures were measured with),
// then the figures' keys (analysis/FiguresCsv.h); then one row per slot that the series file
// exports, in its order, under the same case label. Numbers in the shortest form that reads
// back to the same double; empty cells for figures that do not exist. Empty without a case.
std::string CaseFiguresCsvText(const ReportSource& source);

}  // namespace veltrano::printing

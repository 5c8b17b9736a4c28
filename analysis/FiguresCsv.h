// The figures of a case as comma-separated cells, the same in veltrano-sim --figures and in
// the window's CSV export: one column per key, numbers in full, absent figures empty.
#pragma once

#include <string>

#include "CaseFigures.h"

namespace veltrano::analysis {

// Appends value in the shortest form that reads back to the same double ("0.01", "60.05",
// "1e+300"): the numbers in full of the CSV exports and of veltrano-sim's outputs.
void AppendShortestNumber(std::string& out, double value);

// "Disturbance,RiseTime,SettlingTime,Settled,...,OutputReversals": the keys of FigureColumns.h.
std::string FiguresCsvHeader();

// The cells under that header: the disturbance's key, then each figure in the shortest form
// that reads back to the same double, true or false for Settled, and nothing where a figure
// does not exist (pandas and spreadsheets read an empty cell as missing).
std::string FiguresCsvCells(const CaseFigures& figures);

}  // namespace veltrano::analysis

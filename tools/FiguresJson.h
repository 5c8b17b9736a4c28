// The figures of a case as JSON members, the same in every run of --format json and in the
// trials of --tune all: "Disturbance":"SetPointStep","RiseTime":0.24,...,"OutputReversals":6,
// with null for a figure that does not exist and true or false for Settled.
#pragma once

#include <string>

#include "CaseFigures.h"

namespace veltrano::tools {

// Appends the members without the braces around them, so a caller can add its own.
void AppendFigureMembers(std::string& out, const analysis::CaseFigures& figures);

}  // namespace veltrano::tools

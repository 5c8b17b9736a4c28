// The value of a stored series at any time of its run, read along the straight segments the
// chart draws between its cells: what the chart cursor shows for each case.
#pragma once

#include <optional>
#include <span>

namespace veltrano::analysis {

// cells are a case's cells 0..N (cell p ≥ 1 at time (p − 1) × timeStep). Absent before time
// 0, after the last cell's time, for a step that is not positive, or for too few cells.
std::optional<double> ValueAtTime(std::span<const double> cells, double timeStep, double time);

}  // namespace veltrano::analysis

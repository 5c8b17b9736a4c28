// Linear reading between the two cells around a time.
#include "SeriesReading.h"

#include <cmath>
#include <cstddef>

namespace veltrano::analysis {

std::optional<double> ValueAtTime(std::span<const double> cells, double timeStep, double time) {
    if (cells.size() < 2 || !(timeStep > 0) || !(time >= 0)) return std::nullopt;
    const double position = time / timeStep;  // 0 at cell 1
    const double lastPosition = static_cast<double>(cells.size() - 2);
    if (!(position <= lastPosition)) return std::nullopt;
    const auto before = static_cast<std::size_t>(std::floor(position));
    const double fraction = position - static_cast<double>(before);
    const double a = cells[before + 1];
    if (fraction == 0) return a;
    return a + fraction * (cells[before + 2] - a);
}

}  // namespace veltrano::analysis

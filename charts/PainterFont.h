// The Qt font for a FontSpec, with substitutes for the Windows faces on other systems.
#pragma once

#include <QFont>

#include "DrawingSurface.h"

namespace veltrano::charts {

// "Arial" falls back to Liberation Sans (same metrics), "Times New Roman" to Liberation
// Serif, and "MS Sans Serif" (a Windows bitmap face) to Microsoft Sans Serif, then to
// Liberation Sans. Other names are used as they stand with a sans serif hint.
QFont ToQFont(const FontSpec& wanted);

}  // namespace veltrano::charts

// Options, switches, resolution and exercise presets (filled in by the operating modes work).
#include "OperatingModes.h"

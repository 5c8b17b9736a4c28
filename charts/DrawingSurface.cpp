// Drawing surface support (filled in by the charts work).
#include "DrawingSurface.h"

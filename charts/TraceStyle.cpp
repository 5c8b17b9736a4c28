// The trace styles of the Display menu's choices.
#include "TraceStyle.h"

namespace veltrano::charts {

Rgb SlotColourIn(const std::array<Rgb, 5>& colours, int slot) {
    return colours[static_cast<std::size_t>(slot >= 1 && slot <= kSlotCount ? slot : 1)];
}

Rgb TraceStyle::ScreenColour(int slot) const { return SlotColourIn(Screen, slot); }

Rgb TraceStyle::PaperColour(int slot) const { return SlotColourIn(Paper, slot); }

TraceStyle TraceStyleFor(TraceChoice choice) {
    TraceStyle style;
    if (choice.ColorBlindSafe) {
        style.Screen = ColorBlindSafeColors;
        style.Paper = ColorBlindSafeColors;
        style.Names = ColorBlindSafeNames;
    }
    if (choice.Thick) {
        style.ScreenWidth = kThickScreenTraceWidth;
        style.PaperWidth = kThickPaperTraceWidth;
    }
    return style;
}

}  // namespace veltrano::charts

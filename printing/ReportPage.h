// The one page of the printed report, drawn on any drawing surface.
#pragma once

#include <string>

#include <QDate>

class QPainter;

#include "DrawingSurface.h"
#include "ReportSource.h"

namespace veltrano::printing {

class PrintProgress;

// The date line of the page: the date in the system's short date form.
std::string ReportDateText(const QDate& date);

// The top of a printed page, in black: the date line in Arial 8, a blank line and the title in
// Arial 20 bold at tab 20. The font stays Arial 20 bold.
void PrintPageTitle(charts::DrawingSurface& page, const std::string& dateText,
                    const std::string& title);

// Draws the whole page in this order: the heading in the surface's default coordinates
// (from the top left of the printable area downward), the parameter table (cascade or
// single loop), the response chart with the stored measurements and the output chart with
// the stored outputs of slots 1 to source.LastSlot(). Progress steps come where the print
// command shows them; progress may be null. Draws nothing when the source holds no case.
// The caller sets the colour mode and ends the document.
void DrawReportPage(charts::DrawingSurface& page, const ReportSource& source,
                    const std::string& dateText, PrintProgress* progress);

// The same page through a painter active on a printer, a PDF writer or a preview, with
// antialiased lines.
void PaintReportPage(QPainter& painter, const ReportSource& source, const std::string& dateText,
                     PrintProgress* progress);

}  // namespace veltrano::printing

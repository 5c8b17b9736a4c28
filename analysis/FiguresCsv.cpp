// The figures' keys and values as CSV cells.
#include "FiguresCsv.h"

#include <charconv>

#include "FigureColumns.h"

namespace veltrano::analysis {

std::string FiguresCsvHeader() {
    std::string header(kDisturbanceKey);
    for (const FigureColumn& column : kFigureColumns) {
        header += ',';
        header += column.Key;
    }
    return header;
}

std::string FiguresCsvCells(const CaseFigures& figures) {
    std::string cells(DisturbanceKey(figures.Kind));
    for (const FigureColumn& column : kFigureColumns) {
        cells += ',';
        const std::optional<double> value = column.Value(figures);
        if (!value) continue;
        if (column.Format == FigureFormat::Flag) {
            cells += *value != 0 ? "true" : "false";
            continue;
        }
        char buffer[32];
        const auto written = std::to_chars(buffer, buffer + sizeof buffer, *value);
        cells.append(buffer, written.ptr);
    }
    return cells;
}

}  // namespace veltrano::analysis

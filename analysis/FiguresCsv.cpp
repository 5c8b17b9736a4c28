// The figures' keys and values as CSV cells.
#include "FiguresCsv.h"

#include <charconv>

#include "FigureColumns.h"

namespace veltrano::analysis {

void AppendShortestNumber(std::string& out, double value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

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
        AppendShortestNumber(cells, *value);
    }
    return cells;
}

}  // namespace veltrano::analysis

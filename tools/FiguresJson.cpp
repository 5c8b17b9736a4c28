// The figures' keys and values as JSON members.
#include "FiguresJson.h"

#include "FigureColumns.h"
#include "NumberFormat.h"

namespace veltrano::tools {

void AppendFigureMembers(std::string& out, const analysis::CaseFigures& figures) {
    out += '"';
    out += analysis::kDisturbanceKey;
    out += "\":\"";
    out += analysis::DisturbanceKey(figures.Kind);  // letters only: nothing to escape
    out += '"';
    for (const analysis::FigureColumn& column : analysis::kFigureColumns) {
        out += ",\"";
        out += column.Key;
        out += "\":";
        const std::optional<double> value = column.Value(figures);
        if (!value) {
            out += "null";
        } else if (column.Format == analysis::FigureFormat::Flag) {
            out += *value != 0 ? "true" : "false";
        } else {
            AppendJsonNumber(out, *value);
        }
    }
}

}  // namespace veltrano::tools

// The rows, columns and formats of the single-loop and the cascade parameter tables.
#include "ReportTable.h"

#include <array>
#include <cmath>

#include "CaseTraces.h"
#include "ChartFrames.h"
#include "LoopParameters.h"
#include "PrintText.h"
#include "ReportSeams.h"

namespace veltrano::printing {

namespace {

using charts::PrintItem;
using charts::Tab;

// Which value column of the table a cell stands in; the cascade table writes "Off)" in its
// second column.
enum class Column { First, Later };

using CellRule = TableCell (*)(const CaseRecord&, Column);

struct RowRule {
    const char* title;
    CellRule cell;
};

TableCell Number(double value) { return PrintItem{value}; }
TableCell Truth(bool value) { return PrintItem{value}; }

TableCell IntegralTime(double value, Column column, bool closingParenthesis) {
    if (value != kIntegralOff) return Number(value);
    return PrintItem{std::string(closingParenthesis && column == Column::Later ? "Off)" : "Off")};
}

TableCell Gain(double storedGain, double storedContGain) {
    if (storedContGain == 0) return std::nullopt;
    return PrintItem{GainText(storedGain)};
}

TableCell LagOnly(const CaseRecord& r, double value) {
    return r.Quadratic ? std::nullopt : Number(value);
}
TableCell QuadraticOnly(const CaseRecord& r, double value) {
    return r.Quadratic ? Number(value) : std::nullopt;
}

// Captureless lambdas convert to CellRule; the Column argument matters for "Off)" only.
constexpr std::array kSingleLoopRows{
    RowRule{"Set Point", [](const CaseRecord& r, Column) { return Number(r.SetPoint); }},
    RowRule{"Load Change", [](const CaseRecord& r, Column) { return Number(r.LoadChg); }},
    RowRule{"Output", [](const CaseRecord& r, Column) { return Number(r.ManualOutput); }},
    RowRule{"Controller Gain", [](const CaseRecord& r, Column) { return Gain(r.ContGain, r.ContGain); }},
    RowRule{"Integral Time", [](const CaseRecord& r, Column c) { return IntegralTime(r.ContResTime, c, false); }},
    RowRule{"Derivative Time", [](const CaseRecord& r, Column) { return Number(r.ContDeriv); }},
    RowRule{"Filter Time", [](const CaseRecord& r, Column) { return Number(r.FilterTime); }},
    RowRule{"Process Gain", [](const CaseRecord& r, Column) { return Number(r.PlantGain); }},
    RowRule{"Dead Time", [](const CaseRecord& r, Column) { return Number(r.PlantDeadTime); }},
    RowRule{"First Lag", [](const CaseRecord& r, Column) { return LagOnly(r, r.PlantLag); }},
    RowRule{"Second Lag", [](const CaseRecord& r, Column) { return LagOnly(r, r.PlantLag2); }},
    RowRule{"Damping Period", [](const CaseRecord& r, Column) { return QuadraticOnly(r, r.DampPeriod); }},
    RowRule{"Damping Factor", [](const CaseRecord& r, Column) { return QuadraticOnly(r, r.DampFactor); }},
    RowRule{"UnderDamped", [](const CaseRecord& r, Column) { return Truth(r.Quadratic); }},
    RowRule{"Non-Interacting", [](const CaseRecord& r, Column) { return Truth(r.Noninteracting); }},
    RowRule{"Deriv. on Error", [](const CaseRecord& r, Column) { return Truth(r.DerivOnError); }},
    RowRule{"Integrating Proc.", [](const CaseRecord& r, Column) { return Truth(r.Integrator); }},
    RowRule{"Total Calc. Steps", [](const CaseRecord& r, Column) { return Number(r.StepCount); }},
    RowRule{"Valve Dead Band", [](const CaseRecord& r, Column) { return Number(r.DeadBandWidth); }},
    RowRule{"Velocity Limiting", [](const CaseRecord& r, Column) { return Truth(r.VelocityLimiting); }},
};

constexpr std::array kCascadeRows{
    RowRule{"Primary Controller Set Point", [](const CaseRecord& r, Column) { return Number(r.SetPoint); }},
    RowRule{"Secondary Load Change", [](const CaseRecord& r, Column) { return Number(r.SlaveLoad); }},
    RowRule{"Primary Controller Gain", [](const CaseRecord& r, Column) { return Gain(r.ContGain, r.ContGain); }},
    RowRule{"Primary Controller Integral Time", [](const CaseRecord& r, Column c) { return IntegralTime(r.ContResTime, c, true); }},
    RowRule{"Primary Controller Derivative Time", [](const CaseRecord& r, Column) { return Number(r.ContDeriv); }},
    RowRule{"Primary Controller Filter Time", [](const CaseRecord& r, Column) { return Number(r.FilterTime); }},
    RowRule{"Secondary Controller Set Point", [](const CaseRecord& r, Column) { return Number(r.SlaveSP); }},
    RowRule{"Secondary Controller Gain", [](const CaseRecord& r, Column) { return Gain(r.SlaveKc, r.ContGain); }},
    RowRule{"Secondary Controller Integral Time", [](const CaseRecord& r, Column c) { return IntegralTime(r.SlaveResTime, c, true); }},
    RowRule{"Secondary Process Dead Time", [](const CaseRecord& r, Column) { return Number(r.SlaveDT); }},
    RowRule{"Secondary Process First Lag", [](const CaseRecord& r, Column) { return Number(r.SlaveL1); }},
    RowRule{"Secondary Process Second Lag", [](const CaseRecord& r, Column) { return Number(r.SlaveL2); }},
    RowRule{"Primary Process Gain", [](const CaseRecord& r, Column) { return Number(r.PlantGain); }},
    RowRule{"Primary Process Dead Time", [](const CaseRecord& r, Column) { return Number(r.PlantDeadTime); }},
    RowRule{"Primary Process First Lag", [](const CaseRecord& r, Column) { return Number(r.PlantLag); }},
    RowRule{"Primary Process Second Lag", [](const CaseRecord& r, Column) { return Number(r.PlantLag2); }},
    RowRule{"Integrating Primary Process", [](const CaseRecord& r, Column) { return Truth(r.Integrator); }},
    RowRule{"Total Calculation Steps", [](const CaseRecord& r, Column) { return Number(r.StepCount); }},
    RowRule{"Primary Controller in Cascade", [](const CaseRecord& r, Column) { return Truth(r.PrimCas); }},
    RowRule{"Primary Controller in Single Loop", [](const CaseRecord& r, Column) { return Truth(r.PrimSL); }},
    RowRule{"Secondary Controller in Manual", [](const CaseRecord& r, Column) { return Truth(r.SlaveMan); }},
    RowRule{"Secondary Controller in Automatic", [](const CaseRecord& r, Column) { return Truth(r.SlaveAuto); }},
    RowRule{"Secondary Controller in Cascade", [](const CaseRecord& r, Column) { return Truth(r.SlaveCas); }},
};

// The layout of one table: font size, the case titles and where values go.
struct TableLayout {
    double fontSize;
    std::vector<int> shownSlots;         // the slot shown in each value column
    std::vector<int> titleColumns;   // "Case1", "Case2", ... start here
    std::vector<int> valueColumns;   // the values start a little to the right
};

const TableLayout& LayoutOf(bool cascade) {
    static const TableLayout single{12, {1, 2, 3, 4}, {23, 41, 59, 77}, {25, 45, 65, 85}};
    static const TableLayout cascaded{11, {1, 3}, {36, 63}, {40, 70}};
    return cascade ? cascaded : single;
}

template <std::size_t N>
std::vector<TableRowCells> BuildTable(const CaseStore& store, const std::array<RowRule, N>& rows,
                                      const TableLayout& layout) {
    std::vector<TableRowCells> table;
    table.reserve(rows.size());
    for (const RowRule& row : rows) {
        TableRowCells cells{row.title, {}};
        for (std::size_t i = 0; i < layout.shownSlots.size(); ++i)
            cells.Cells.push_back(
                row.cell(store.Slot(layout.shownSlots[i]), i == 0 ? Column::First : Column::Later));
        table.push_back(std::move(cells));
    }
    return table;
}

}  // namespace

std::string GainText(double storedGain) {
    const double gain = -storedGain;
    const double rounded = std::floor(100 * gain + 0.5) / 100;
    std::string text = charts::PrintNumberText(rounded, charts::kDoubleDigits);
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

std::vector<TableRowCells> SingleLoopTable(const CaseStore& store) {
    return BuildTable(store, kSingleLoopRows, LayoutOf(false));
}

std::vector<TableRowCells> CascadeTable(const CaseStore& store) {
    return BuildTable(store, kCascadeRows, LayoutOf(true));
}

void PrintParameterTable(charts::DrawingSurface& page, const CaseStore& store, bool cascade,
                         PrintProgress* progress) {
    const TableLayout& layout = LayoutOf(cascade);
    charts::FontSpec font = page.Font();
    font.size = layout.fontSize;
    page.SetFont(font);
    page.Print({});

    font.bold = true;
    font.underline = true;
    page.SetFont(font);
    page.ForeColor(charts::kBlack);
    page.Print({std::string("Parameter")}, true);
    for (std::size_t i = 0; i < layout.titleColumns.size(); ++i) {
        const int caseNumber = static_cast<int>(i) + 1;
        page.ForeColor(charts::PrintColors.at(static_cast<std::size_t>(caseNumber)));
        const bool lastTitle = i + 1 == layout.titleColumns.size();
        page.Print({Tab{layout.titleColumns[i]}, "Case" + std::to_string(caseNumber)}, !lastTitle);
    }
    font.bold = false;
    font.underline = false;
    page.SetFont(font);
    if (progress) progress->Step();
    page.ForeColor(charts::kBlack);

    const std::vector<TableRowCells> table = cascade ? CascadeTable(store) : SingleLoopTable(store);
    for (const TableRowCells& row : table) {
        // One statement per row, so the line always ends after the last column.
        std::vector<charts::PrintItem> items;
        items.reserve(1 + 2 * row.Cells.size());
        items.emplace_back(std::in_place_type<std::string>, row.Title);
        for (std::size_t i = 0; i < row.Cells.size(); ++i) {
            if (!row.Cells[i]) continue;
            items.emplace_back(std::in_place_type<Tab>, Tab{layout.valueColumns[i]});
            items.emplace_back(*row.Cells[i]);
        }
        page.Print(items);
    }
}

}  // namespace veltrano::printing

// The tuning assistant's small chart: the measurement of each trial against time, one
// colour per row, the chosen row drawn thicker.
#pragma once

#include <QColor>
#include <QWidget>
#include <vector>

namespace veltrano::shell {

class TrialChart : public QWidget {
    Q_OBJECT
public:
    struct Trace {
        std::vector<double> Measurement;  // cells 0..N, cell 0 before time 0
        double TimeStep = 0;
        QColor Colour;
    };

    explicit TrialChart(QWidget* parent = nullptr);
    void SetTraces(std::vector<Trace> traces, double setPoint);
    void SetChosen(int row);  // -1: none

    // The colour of row i, the same in the table and the chart.
    static QColor RowColour(int row);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<Trace> traces_;
    double setPoint_ = 50;
    int chosen_ = -1;
};

}  // namespace veltrano::shell

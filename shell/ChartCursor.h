// The reading cursor of the two charts: a thin vertical line at one time with the time and
// every stored case's value there, in the case's colour, beside it. The mouse over either
// chart moves it, a click pins it, Escape removes the pin. It is drawn over the chart's
// picture, never into it, so the traces and the printed report stay exactly as they are.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include <QColor>
#include <QObject>
#include <QString>

namespace veltrano::shell {

// What the cursor shows at one time of one chart.
struct CursorReadout {
    QString Time;  // "t = 1.29"
    struct Value {
        QString Text;
        QColor Colour;
    };
    std::vector<Value> Values;
};

// The position both charts share, as a time of the run's horizon.
class ChartCursor : public QObject {
    Q_OBJECT
public:
    explicit ChartCursor(QObject* parent = nullptr) : QObject(parent) {}

    // The time shown: the pinned one, else the one under the mouse; absent when neither.
    std::optional<double> ShownTime() const { return pinned_ ? pinned_ : hover_; }
    bool Pinned() const { return pinned_.has_value(); }

    // The mouse is over a chart at this time, or (absent) over neither.
    void Hover(std::optional<double> time);
    void Pin(double time);
    void Unpin();

signals:
    void Moved();

private:
    std::optional<double> hover_;
    std::optional<double> pinned_;
};

}  // namespace veltrano::shell
